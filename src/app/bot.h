// A simple autopilot for headless soak runs and the throughput benchmark:
// it presses Play in the main menu, walks to the nearest pickup while it
// has no weapon (or no rounds for a ranged one), and otherwise lines up with
// the nearest monster on a row or a column, faces it and attacks. After a
// boss level it walks to the trader and shops there (bot_shop.h). It only
// reads the world and feeds input, like a player's thumbs.
#pragma once

#include "app/bot_shop.h"
#include "engine/input.h"
#include "engine/world.h"

namespace app {

class Bot : public engine::InputSource {
public:
    explicit Bot(engine::World& world) : world_(world) {}
    void Feed(engine::Input& input, uint64_t frame, double unscaledTime) override;

private:
    engine::World& world_;
    uint64_t lastPress_ = 0;
    BotShopper shop_;
};

}  // namespace app
