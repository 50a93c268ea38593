// The HUD's gold counter: the run's gold as a plain whole number, every
// frame. Without a run state it keeps the text the level data gave it.
#pragma once

#include "engine/class_info.h"
#include "engine/ui.h"

namespace game {

class GameManager;

class UIGoldValue : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<UIGoldValue>& c);

    // Fields in declaration order.
    engine::ObjectRef gManager;             // the run-state object, found by the name "GameManager" when first run
    engine::Ref<engine::Text> goldText;     // level data: where the gold shows
    int gold = 0;                           // the gold shown last

    void Start() override;
    void Update() override;

private:
    void Show();
    engine::Ref<GameManager> runState_;  // gManager's run state, found once
    bool shown_ = false;                 // the text shows `gold`
};

}  // namespace game
