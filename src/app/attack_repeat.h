// Attack repeat, the player's setting for a thumb that holds the attack
// button: the held button is pressed again as soon as the weapon in hand
// would act on a press (its rounds and its cooldown as the weapon checks
// them). It wraps whatever feeds the input (the window's devices, a script,
// the bot) and only ever adds presses of "Attack" while the source holds
// it; what a press does is the weapon's own affair. Off (the default), or
// while the game is paused, the input passes through untouched.
#pragma once

#include "engine/input.h"

namespace engine {
class World;
}

namespace app {

class AttackRepeat : public engine::InputSource {
public:
    AttackRepeat(engine::InputSource& inner, engine::World& world) : inner_(inner), world_(world) {}
    void Feed(engine::Input& input, uint64_t frame, double unscaledTime) override;

private:
    engine::InputSource& inner_;
    engine::World& world_;
};

}  // namespace app
