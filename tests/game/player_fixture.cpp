// The small arena of the player's tests (see player_fixture.h).
#include "game/player_fixture.h"

#include "economy/SupportItems.h"
#include "engine/input.h"
#include "game/game_classes.h"
#include "game/scene_contract.h"
#include "player/Bullet.h"
#include "support/world_fixture.h"

namespace testing_support {

using namespace engine;

// These names are what a message is matched against, so they must stay equal to the ones that
// bullets and hit boxes send. With a different name the target would record nothing, and tests
// that expect no damage would still pass.
void DamageTarget::Describe(ClassBuilder<DamageTarget>& c) {
    c.Name("DamageTarget");
    c.Operation("TakeDamage", &DamageTarget::TakeDamage);
    c.Operation("TakeDamageLoc", &DamageTarget::TakeDamageLoc);
}

namespace {

// The pairs listed here do not touch. What the tests rely on is left out of the list: bullets and
// hit boxes meet enemies, and the player meets pickups. Bullets and hit boxes ignore the player
// because they appear right beside it.
const char* kProject = R"({"scenes": ["Arena"],
    "layers": ["Default", "Player", "PlayerAttack", "PlayerBullet", "Enemy", "Pickup", "UI"],
    "ignoreCollisions": [["PlayerBullet", "Player"], ["PlayerBullet", "PlayerBullet"], ["PlayerAttack", "Player"],
                         ["PlayerBullet", "Pickup"], ["PlayerAttack", "Pickup"], ["Enemy", "Pickup"]]})";

// The controller declares the parameters that the tests read back. The "notice" clip sets how long
// the buff notice shows: 1.5 s is 90 steps, which the HUD test counts exactly.
const char* kAnimations = R"({
    "clips": [{"name": "stand", "length": 1.0}, {"name": "notice", "length": 1.5}],
    "controllers": [{"name": "Hero",
        "parameters": [{"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"},
                       {"name": "lastDirX", "type": "float"}, {"name": "lastDirY", "type": "float"},
                       {"name": "isWalking", "type": "bool"}, {"name": "isAttacking", "type": "bool"},
                       {"name": "hasItem", "type": "int"}],
        "states": [{"name": "idle", "clip": "stand"}]}]})";

// The names must match the audio fields in the player's template. The rifle has no sound here, so
// the weapon tests expect silence from it.
const char* kSounds = R"({"sounds": [{"name": "player_hit"}, {"name": "pistol"}, {"name": "shotgun"}, {"name": "melee"}]})";

// The player as the game's template has it, without art.
std::string PlayerTemplate(const std::string& extra) {
    // The extra members go at the end of PlayerMovement's fields, and the comma is added only when
    // there are some, since a trailing comma is not valid JSON. The muzzle positions are also the
    // bullet offsets that the weapon tests expect, and there is no muzzle for north. Each hit box
    // is a unit square centred one unit from the player, so it reaches from 0.5 to 1.5 units out.
    return R"({"name": "Player", "tag": "Player", "layer": "Player",
      "components": [
        {"type": "Sprite"},
        {"type": "Animator", "controller": "Hero"},
        {"type": "Body", "bodyType": "dynamic", "mass": 1},
        {"type": "CircleCollider", "radius": 0.4},
        {"type": "SoundSource"},
        {"type": "PlayerMovement",
         "_pistolFXAnimSouth": "MuzzleSouth", "_pistolFXAnimWest": "MuzzleWest", "_pistolFXAnimEast": "MuzzleEast",
         "_meleeAtkEast": "HitEast", "_meleeAtkWest": "HitWest", "_meleeAtkSouth": "HitSouth", "_meleeAtkNorth": "HitNorth",
         "bullet": "Bullet", "boxAttack": "BoxAttack",
         "hitAudio": "player_hit", "pistolAudio": "pistol", "shotgunAudio": "shotgun", "meleeAudio": "melee")" +
           (extra.empty() ? "" : ", " + extra) + R"(},
        {"type": "PlayerRifleAttack", "_attackRate": 0.2, "bullet": "Bullet"}
      ],
      "children": [
        {"name": "MuzzleSouth", "active": false, "position": [0.02, -1]},
        {"name": "MuzzleWest", "active": false, "position": [-1.2, -0.55]},
        {"name": "MuzzleEast", "active": false, "position": [1.2, -0.55]},
        {"name": "HitEast", "layer": "PlayerAttack", "active": false, "position": [1, 0],
         "components": [{"type": "BoxCollider", "size": [1, 1], "isTrigger": true}, {"type": "PlayerMeleeAttack"}]},
        {"name": "HitWest", "layer": "PlayerAttack", "active": false, "position": [-1, 0],
         "components": [{"type": "BoxCollider", "size": [1, 1], "isTrigger": true}, {"type": "PlayerMeleeAttack"}]},
        {"name": "HitNorth", "layer": "PlayerAttack", "active": false, "position": [0, 1],
         "components": [{"type": "BoxCollider", "size": [1, 1], "isTrigger": true}, {"type": "PlayerMeleeAttack"}]},
        {"name": "HitSouth", "layer": "PlayerAttack", "active": false, "position": [0, -1],
         "components": [{"type": "BoxCollider", "size": [1, 1], "isTrigger": true}, {"type": "PlayerMeleeAttack"}]},
        {"name": "BoxAttack", "active": false}
      ]})";
}

std::string Templates(const std::string& playerFields, const std::string& runFields) {
    // The run state's fields get the same comma rule as the player's. BuffText starts inactive so
    // that a test can tell whether a notice appeared. The item's kind and values are missing here
    // because Item() fills them in for each test.
    return R"({"templates": [)" + PlayerTemplate(playerFields) + R"(,
      {"name": "Bullet", "layer": "PlayerBullet",
       "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0.1},
                      {"type": "CircleCollider", "radius": 0.1, "isTrigger": true},
                      {"type": "Bullet", "_speed": 8}]},
      {"name": "GameManager", "tag": "GameController",
       "components": [{"type": "GameManager")" +
           (runFields.empty() ? "" : ", " + runFields) + R"(}]},
      {"name": "HUD", "layer": "UI",
       "components": [{"type": "UIBuffText", "buffText": "BuffText", "anim": "notice"}],
       "children": [
         {"name": "LifeBar", "components": [{"type": "Slider", "minValue": 0, "maxValue": 100, "value": 100},
                                            {"type": "HealthbarPlayer", "healthText": "LifeBar/LifeText"}],
          "children": [{"name": "LifeText", "components": [{"type": "Text", "text": "-"}]}]},
         {"name": "BuffText", "active": false, "components": [{"type": "Text"}]}
       ]},
      {"name": "Target", "tag": "Enemy", "layer": "Enemy",
       "components": [{"type": "CircleCollider", "radius": 0.4}, {"type": "DamageTarget"}]},
      {"name": "Item", "tag": "Buff", "layer": "Pickup",
       "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true}, {"type": "SupportItems"}]}
    ]})";
}

// The HUD is a separate object, outside the player's template, so the link to it is set on the
// instance in the scene. The pickup tests need that link for the notice text.
const char* kScene = R"({"objects": [
    {"instance": "GameManager"},
    {"instance": "HUD"},
    {"instance": "Player", "set": {".": {"PlayerMovement": {"UIManager": "HUD"}}}}
]})";

}  // namespace

// The classes must be registered before Load, because the templates name them as component types.
// Each arena registers them again, so registration has to tolerate repeats. The load problem is
// checked with EXPECT, as a fatal assertion cannot be used in a constructor.
PlayerArena::PlayerArena(const std::string& playerFields, const std::string& runFields, bool begin) {
    game::RegisterGameClasses();
    ClassRegistry::Register<DamageTarget>();
    DataFiles f;
    f.project = kProject;
    f.animations = {kAnimations};
    f.sounds = {kSounds};
    f.templates = {Templates(playerFields, runFields)};
    f.scenes = {{"Arena", kScene}};
    std::string problem = Load(world, f);
    EXPECT_EQ(problem, "");
    if (begin) Begin();
}

// When this returns, the player has already lived through one frame, so step counts in the tests
// start after it. Before it there is no player, and player() would throw.
void PlayerArena::Begin() {
    world.LoadScene("Arena");
    world.Step();  // the scene loads, the hook runs, everything starts and runs one frame
    // The run state is one per process: a second arena alive beside this
    // one would have destroyed its own.
    EXPECT_TRUE(world.Find(game::kNameGameManager)) << "one PlayerArena at a time";
}

// The qualification is needed: inside the class the plain name finds this member, which hides the
// free function of the same name.
void PlayerArena::Steps(int n) { testing_support::Steps(world, n); }

// The axes keep their values until they are set again, so a test has to send (0, 0) to let go. The
// game sees the change only in the next step.
void PlayerArena::Stick(float h, float v) {
    world.input().SetAxis(game::kAxisHorizontal, h);
    world.input().SetAxis(game::kAxisVertical, v);
}

void PlayerArena::Hold(const char* button, bool held) { world.input().SetButton(button, held); }

// The release is set after the step, so the game sees it only in the next one. Two taps with no
// step between them would look like one long press.
void PlayerArena::TapAttack() {
    Hold(game::kButtonAttack, true);
    Steps(1);
    Hold(game::kButtonAttack, false);
}

// Throwing ends the test with a clear message instead of a crash when the player has died. Tests
// that expect the death look the tag up in the world themselves.
GameObject& PlayerArena::playerObject() {
    GameObject* o = world.FindWithTag(game::kTagPlayer);
    if (!o) throw std::runtime_error("the player is gone");
    return *o;
}

// The reference is valid only as long as the player lives, so it must not be used after a step
// that may remove the player.
game::PlayerMovement& PlayerArena::player() { return *playerObject().GetComponent<game::PlayerMovement>(); }

game::GameManager& PlayerArena::run() { return *world.Find(game::kNameGameManager)->GetComponent<game::GameManager>(); }

// Inactive children are found too, unlike with a lookup by name in the world. The tests depend on
// this to check that flashes and hit boxes are hidden.
GameObject* PlayerArena::Child(const std::string& name) { return playerObject().FindChild(name); }

GameObject& PlayerArena::Target(Vec3 at) { return *world.Instantiate(world.FindTemplate("Target"), at, 0.0f); }

std::vector<GameObject*> PlayerArena::Bullets() {
    std::vector<GameObject*> out;
    // A bullet that has hit something can still be listed until its removal is carried out, so
    // those already marked are skipped. The pointers may dangle after the next step and should be
    // fetched again.
    for (GameObject* o : world.LiveObjects())
        if (o->GetComponent<game::Bullet>() && !o->destroyRequested()) out.push_back(o);
    return out;
}

GameObject& PlayerArena::Item(int id, float heal, float boostRate, float boostTime, Vec3 at) {
    GameObject& o = *world.Instantiate(world.FindTemplate("Item"), at, 0.0f);
    auto* item = o.GetComponent<game::SupportItems>();
    // The fields are set before any step runs, so the player cannot touch the item while it still
    // has its default values.
    item->supItemID = id;
    item->healValue = heal;
    item->speedBoostValue = boostRate;
    item->boostTime = boostTime;
    return o;
}

}  // namespace testing_support
