// A test player's thumbs for scenario tests: lines up with a monster on a
// row or a column, turns to it and fires standing shots.
#pragma once

#include "engine/world.h"
#include "player/PlayerMovement.h"

namespace testing_support {

// The stick and the attack button for one step.
struct Aim {
    float h = 0.0f, v = 0.0f;
    bool fire = false;
};

// Steers onto the row or column of `enemy` (where the shots fly: sideways
// shots leave 0.55 below the player, upright ones on its column; a slime's
// body sits 0.2 below its position), then stands and fires once facing it.
Aim AimAt(const game::PlayerMovement& player, const engine::Vec3& enemy);

// The active object tagged `tag` nearest to `from`, or null.
engine::GameObject* NearestWithTag(engine::World& world, const char* tag, const engine::Vec3& from);

// Feeds an aim to the input, with a fresh press of the attack button every
// other step while it fires.
class Trigger {
public:
    void Apply(engine::Input& input, const Aim& aim);

private:
    bool pressed_ = false;
};

}  // namespace testing_support
