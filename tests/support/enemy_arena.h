// A small arena for monster tests, shared by every kind's tests: the level
// director and the run state (made in code, bare: the director starts no
// level of its own), a stand-in for the player that answers the damage
// messages, two support items, a death effect, the hit and death sounds and
// a plain animator controller; each test adds its kind's templates as JSON,
// shaped as the game's monsters are by MonsterTemplate.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"
#include "support/world_fixture.h"

namespace testing_support {

// Stands in for the player: answers both damage messages and keeps what came,
// as "TakeDamage 10" and "TakeDamageLoc 2,3".
class DamageTaker : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<DamageTaker>& c);
    std::vector<std::string> got;
    void TakeDamage(float amount);
    void TakeDamageLoc(engine::Vec3 at);
};

// The template of a monster as the game's are: tagged "Enemy" on the Enemy
// layer, with its body, a solid circle collider, a sprite (frame "blob"), an
// animator, a sound source and the kind's behaviour; a strike point "Strike"
// one unit below it, and, when `bar` names a bar class, a health bar "Bar"
// (a background image) with its fill "Bar/Fill".
struct MonsterTemplate {
    std::string name;
    std::string behaviour;  // the kind's component: {"type": "EnemyAI", ...}
    std::string bar;
    std::string body = R"({"type": "Body", "bodyType": "dynamic", "mass": 1})";
    std::string controller = "Blob";  // walk and attack by "isAttacking"; feeds "dirX", "dirY"
    std::string children;             // more children, as JSON objects: ", {...}, {...}"
};
std::string TemplateJson(const MonsterTemplate& monster);
// {"templates": [...]} of the given template objects.
std::string TemplatesFile(const std::vector<std::string>& objects);

// The shared templates: "Splash" (tag "Effect", the death effect), "BuffA"
// and "BuffB" (tag "Buff"), "Target" (the player stand-in: tag "Player" on the
// Player layer, a kinematic body, a trigger and a DamageTaker), "Dummy" (a
// DamageTaker on the Enemy layer), "Rock" (an untagged dynamic body), and the
// pieces monsters make: "MonsterShot" (an enemyBullet) and "MonsterCrack" (a
// ShroomCrack).
class EnemyArena : public ::testing::Test {
protected:
    // Loads the shared data and `kind` (its templates, animations, ...) and
    // makes the director (enemyCounter 5) and the run state. Returns "" or
    // the loader's message.
    std::string Open(const DataFiles& kind);

    engine::GameObject* Make(const std::string& name, engine::Vec3 at);
    template <class T>
    T& Make(const std::string& name, engine::Vec3 at) {
        return *Make(name, at)->GetComponent<T>();
    }
    DamageTaker& Player(engine::Vec3 at) { return Make<DamageTaker>("Target", at); }
    game::SpawnManager& Director() { return *director->GetComponent<game::SpawnManager>(); }
    game::GameManager& RunState() { return *runState->GetComponent<game::GameManager>(); }
    int Count(const char* tag) { return static_cast<int>(w.FindAllWithTag(tag).size()); }
    // Removes objects and lets the removal happen, between the cases of a table.
    void Clear(const std::vector<engine::GameObject*>& objects);

    // The stop when monsters bump: puts a "Rock" tagged `rockTag` one unit
    // right of `monster`, lets `throwRight` throw the monster into it, and
    // returns both velocities once they have met. Both are removed after.
    struct Bump {
        engine::Vec2 monster, rock;
    };
    Bump ThrowIntoRock(engine::GameObject& monster, const char* rockTag, const std::function<void()>& throwRight);
    // What a bump did, as the kind should: both stopped (with "Collision
    // vector3 zero" as the only line when `said`, none otherwise), or the
    // rock flew on and nothing was said.
    void ExpectBump(const Bump& bump, bool stops, bool said);

    static engine::Animator& Anim(const engine::Component& c) { return *c.gameObject().GetComponent<engine::Animator>(); }
    static engine::Vec2 Velocity(const engine::Component& c) {
        return c.gameObject().GetComponent<engine::Body>()->velocity();
    }
    static engine::Color Tint(const engine::Component& c) { return c.gameObject().GetComponent<engine::Sprite>()->color; }

    engine::World w;
    engine::ObjectRef director;
    engine::ObjectRef runState;
};

}  // namespace testing_support
