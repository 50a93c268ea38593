// The game-over summary on the HUD, under the game-over text for the 3
// seconds before the main menu: the level reached, the time and the gold,
// and "new best" naming the records the run beat (RunRecord).
#pragma once

#include "engine/class_info.h"
#include "engine/ui.h"

namespace game {

class RunRecord;

class RunSummary : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<RunSummary>& c);

    // Fields in declaration order.
    engine::Ref<engine::Text> summaryText;  // level data: the run's line
    engine::Ref<engine::Text> newBestText;  // level data: shown when a record fell
    engine::Ref<RunRecord> record;          // the run's, found with the run state when first run

    void Start() override;
    void Update() override;
};

}  // namespace game
