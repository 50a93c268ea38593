// The main menu's line on the player's best run: the highest level
// reached, the longest time and the most gold, each the best of its own
// (game/player_prefs.h). Hidden until a run has ended.
#pragma once

#include "engine/class_info.h"
#include "engine/ui.h"

namespace game {

class BestRunText : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<BestRunText>& c);

    // Fields in declaration order; level data.
    engine::Ref<engine::Text> bestText;  // the line
    engine::ObjectRef panel;             // shown with a best run (the line and its plate)

    void Start() override;
    void Update() override;

private:
    void Show();
};

}  // namespace game
