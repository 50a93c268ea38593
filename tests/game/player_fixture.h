// A small arena for the player's tests: the run state, the HUD with the
// life bar and the buff notice, and a complete player (muzzle effects,
// hit boxes, the melee object, the rifle, the bullet), loaded as a level
// scene so that the run state's hook hands the player its weapon, life and
// ammunition as in play. Targets tagged "Enemy" record the damage messages.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/class_info.h"
#include "engine/world.h"
#include "game/GameManager.h"
#include "player/PlayerMovement.h"

namespace testing_support {

// An enemy stand-in: answers "TakeDamage" and "TakeDamageLoc" by noting them.
class DamageTarget : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<DamageTarget>& c);
    std::vector<float> damage;
    std::vector<engine::Vec3> from;
    void TakeDamage(float amount) { damage.push_back(amount); }
    void TakeDamageLoc(engine::Vec3 loc) { from.push_back(loc); }
};

struct PlayerArena {
    engine::World world;

    // `playerFields` and `runFields` are JSON members added to the player's
    // PlayerMovement and to the run state's template ("\"ammo\": 5").
    // Without `begin` the scene waits for Begin(), so that a test can set
    // the input that the first frame sees.
    explicit PlayerArena(const std::string& playerFields = "", const std::string& runFields = "", bool begin = true);
    // Loads the scene and runs its first frame.
    void Begin();

    void Steps(int n);
    void Stick(float h, float v);
    void Hold(const char* button, bool held);
    // Presses "Attack" for one step.
    void TapAttack();

    game::PlayerMovement& player();
    game::GameManager& run();
    engine::GameObject& playerObject();
    engine::GameObject* Child(const std::string& name);
    // A target tagged "Enemy" at `at` (a solid circle of radius 0.4).
    engine::GameObject& Target(engine::Vec3 at);
    // Every live player bullet, in creation order.
    std::vector<engine::GameObject*> Bullets();
    // A support item (tag "Buff", trigger) lying at `at`.
    engine::GameObject& Item(int id, float heal, float boostRate, float boostTime, engine::Vec3 at);

    const engine::Log& log() { return world.log(); }
};

}  // namespace testing_support
