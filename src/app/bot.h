// The autopilot, for soak runs, the pass-rate measure and the throughput
// benchmark. It plays as a player would, through the same input: it presses
// Play in the main menu; in a level it reads what the player sees
// (bot_view.h), picks a plan and a step (bot_tactics.h) and feeds the stick
// and the buttons: fetching a weapon, rounds and life, keeping out of the
// monsters' blows and shots while it lines up along one of the four
// facings and fires; after a boss level it shops at the trader
// (bot_shop.h). It never calls into the game's behaviours. Its choices
// follow only from what it sees, so a seeded run replays exactly.
#pragma once

#include <cstdint>

#include "app/bot_shop.h"
#include "app/bot_tactics.h"
#include "app/bot_view.h"
#include "engine/input.h"
#include "engine/world.h"

namespace app {

class Bot : public engine::InputSource {
public:
    explicit Bot(engine::World& world) : world_(world) {}
    void Feed(engine::Input& input, uint64_t frame, double unscaledTime) override;

private:
    // Plays one step of a level from what it sees.
    void PlayLevel(engine::Input& input);
    void Attack(engine::Input& input, const BotView& view, const Plan& plan, engine::Vec3& stick);

    engine::World& world_;
    uint64_t lastPress_ = 0;
    BotShopper shop_;
    MotionMemory memory_;
    BotView view_;
    engine::Vec3 lastStick_;
    Plan::Kind lastPlan_ = Plan::Kind::Idle;
    uint64_t lastTargetKey_ = 0;
    double lastShot_ = -1e9;    // game time of the last press of "Attack"
    bool attackHeld_ = false;   // the rifle: "Attack" held last step
    bool changeHeld_ = false;   // "Change" pressed last step (it must be let go to go down again)
};

}  // namespace app
