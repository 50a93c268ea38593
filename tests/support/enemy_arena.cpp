/*
 * Opens a small world in which monsters can be made, struck and thrown. A test can write its
 * templates with TemplateJson and TemplatesFile and pass them to Open, which puts the shared data
 * in front, loads the world and makes the director and the run state. Make, Clear and
 * ThrowIntoRock then work in that world, so Open has to succeed before them. DamageTaker keeps the
 * damage messages it receives as text for the tests to compare.
 */
#include "support/enemy_arena.h"

#include "engine/log.h"
#include "game/game_classes.h"
#include "game/scene_contract.h"

using namespace engine;

namespace testing_support {

// The name is the type that the shared templates ask for, and the operations are the message names
// that lead to the two methods.
void DamageTaker::Describe(ClassBuilder<DamageTaker>& c) {
    c.Name("TestDamageTaker");
    c.Operation("TakeDamage", &DamageTaker::TakeDamage);
    c.Operation("TakeDamageLoc", &DamageTaker::TakeDamageLoc);
}

void DamageTaker::TakeDamage(float amount) { got.push_back("TakeDamage " + FormatFloat(amount)); }

void DamageTaker::TakeDamageLoc(Vec3 at) {
    got.push_back("TakeDamageLoc " + FormatFloat(at.x) + "," + FormatFloat(at.y));
}

namespace {

const char* kSprites = "palette\nk #000000\n\nframe blob\nk\n";

// The clips carry no events and the attack does not loop, so nothing here ends it after its 0.6 s:
// the state stays attack until isAttacking is false.
const char* kAnimations = R"({
  "clips": [
    {"name": "blob_walk", "length": 0.5, "frames": ["blob"]},
    {"name": "blob_attack", "length": 0.6, "loop": false, "frames": ["blob"]}
  ],
  "controllers": [{"name": "Blob",
    "parameters": [{"name": "isAttacking", "type": "bool"}, {"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"}],
    "states": [{"name": "walk", "clip": "blob_walk"}, {"name": "attack", "clip": "blob_attack"}],
    "transitions": [{"from": "walk", "to": "attack", "when": [{"param": "isAttacking", "is": true}]},
                    {"from": "attack", "to": "walk", "when": [{"param": "isAttacking", "is": false}]}]}]
})";

const char* kSounds = R"({"sounds": [{"name": "hit"}, {"name": "dead"}]})";

const char* kShared = R"({"templates": [
  {"name": "Splash", "tag": "Effect"},
  {"name": "BuffA", "tag": "Buff"},
  {"name": "BuffB", "tag": "Buff"},
  {"name": "Target", "tag": "Player", "layer": "Player",
   "components": [{"type": "Body", "bodyType": "kinematic"}, {"type": "CircleCollider", "radius": 0.4, "isTrigger": true},
                  {"type": "TestDamageTaker"}]},
  {"name": "Dummy", "layer": "Enemy",
   "components": [{"type": "CircleCollider", "radius": 0.4, "isTrigger": true}, {"type": "TestDamageTaker"}]},
  {"name": "Rock", "layer": "Default", "components": [{"type": "Body", "bodyType": "dynamic", "mass": 1}, {"type": "CircleCollider", "radius": 0.4}]},
  {"name": "MonsterShot", "layer": "Default",
   "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0.05}, {"type": "CircleCollider", "radius": 0.2, "isTrigger": true},
                  {"type": "enemyBullet", "damage": 1, "_speed": 8}]},
  {"name": "MonsterCrack", "layer": "Default",
   "components": [{"type": "Body", "bodyType": "static"}, {"type": "BoxCollider", "size": [1.6, 0.6]}, {"type": "ShroomCrack"}]}
]})";

}  // namespace

// Joins the pieces as raw text. body and behaviour each need at least one component and no outer
// commas, as a comma follows the one and precedes the other. children is either empty or starts
// with its own comma, because it lands right after Strike and the bar.
std::string TemplateJson(const MonsterTemplate& m) {
    std::string bar;
    if (!m.bar.empty())
        bar = R"(, {"name": "Bar", "components": [{"type": "Image", "worldSpace": true}, {"type": ")" + m.bar +
              R"(", "_foreground": "Bar/Fill"}], "children": [{"name": "Fill", "components": [{"type": "Image", "worldSpace": true}]}]})";
    return R"({"name": ")" + m.name + R"(", "tag": "Enemy", "layer": "Enemy", "components": [)" + m.body +
           R"(, {"type": "CircleCollider", "radius": 0.4}, {"type": "Sprite", "sprite": "blob"}, {"type": "Animator", "controller": ")" +
           m.controller + R"("}, {"type": "SoundSource"}, )" + m.behaviour +
           R"(], "children": [{"name": "Strike", "position": [0, -1]})" + bar + m.children + "]}";
}

std::string TemplatesFile(const std::vector<std::string>& objects) {
    std::string all;
    for (const std::string& o : objects) all += (all.empty() ? "" : ",\n") + o;
    return R"({"templates": [)" + all + "]}";
}

std::string EnemyArena::Open(const DataFiles& kind) {
    // The classes are registered before loading because the templates name them as types.
    game::RegisterGameClasses();
    ClassRegistry::Register<DamageTaker>();
    DataFiles f = kind;
    f.sprites.insert(f.sprites.begin(), kSprites);
    f.animations.insert(f.animations.begin(), kAnimations);
    f.sounds.insert(f.sounds.begin(), kSounds);
    f.templates.insert(f.templates.begin(), kShared);
    std::string problem = Load(w, f);
    // After a failed load the director and the run state are not made, so a test must not go on.
    if (!problem.empty()) return problem;
    // Made inactive, as the run state is below, so that tag and fields are in place when the
    // object is switched on.
    GameObject& d = w.CreateObject("Director", false);
    d.SetTag(game::kTagSpawnManager);
    d.AddComponent<game::SpawnManager>().enemyCounter = 5;
    d.SetActive(true);
    director = &d;
    GameObject& r = w.CreateObject("RunState", false);
    r.SetTag(game::kTagGameController);
    r.AddComponent<game::GameManager>();
    r.SetActive(true);
    runState = &r;
    return "";
}

GameObject* EnemyArena::Make(const std::string& name, Vec3 at) { return w.Instantiate(w.FindTemplate(name), at, 0.0f); }

// Null entries are skipped, and one step runs so that the world has moved on without the objects.
void EnemyArena::Clear(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects)
        if (o) w.Destroy(*o);
    Steps(w, 1);
}

// Sets the rock 1 unit to the right; with both radii at 0.4 that leaves a gap of 0.2 for the
// monster to cross within the 4 steps. The velocities are copied before Clear destroys both
// objects, so the caller must not use the monster afterwards.
EnemyArena::Bump EnemyArena::ThrowIntoRock(GameObject& monster, const char* rockTag,
                                           const std::function<void()>& throwRight) {
    GameObject* rock = Make("Rock", monster.position() + Vec3(1, 0));
    rock->SetTag(rockTag);
    Steps(w, 1);
    throwRight();
    Steps(w, 4);
    Bump b{monster.GetComponent<Body>()->velocity(), rock->GetComponent<Body>()->velocity()};
    Clear({&monster, rock});
    return b;
}

// said counts only when the bump stops. The log is compared as a whole, so a line left from before
// the throw fails the check.
void EnemyArena::ExpectBump(const Bump& bump, bool stops, bool said) {
    if (stops) {
        EXPECT_NEAR(bump.monster.x, 0.0f, 1e-4);
        EXPECT_NEAR(bump.rock.x, 0.0f, 1e-4);
    } else {
        EXPECT_GT(bump.rock.x, 0.0f) << "the rock flies on";
    }
    if (stops && said)
        EXPECT_EQ(w.log().lines(), std::vector<std::string>{"Collision vector3 zero"});
    else
        EXPECT_TRUE(w.log().lines().empty()) << w.log().lines().front();
}

}  // namespace testing_support
