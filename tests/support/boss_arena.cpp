/*
 * Builds the animation, sound and template data for the two bosses and opens it on the monsters'
 * arena before each test. SetUp puts the three texts into one DataFiles and hands it to Open,
 * which adds the shared data in front and makes the director and the run state. The texts are tied
 * by name, templates to controllers, controllers to clips and clips to the shared frame blob, so a
 * renamed piece has to be changed at each use. Lines picks from the log that a test leaves.
 */
#include "support/boss_arena.h"

#include "engine/log.h"

using namespace engine;

namespace testing_support {

namespace {

// The events carry the timing: rune_glow and sword_out call DestroySequence at their full length
// and wizard_cast calls AnimationFinisher at its own, so a changed length needs its event moved
// along. WizardBlob stays in cast until isAttacking is false. BossBlob has one state and no
// transitions, so its four parameters never change the picture.
const char* kAnimations = R"({
  "clips": [
    {"name": "boss_blob", "length": 0.5, "frames": ["blob"]},
    {"name": "wizard_cast", "length": 1.0, "loop": false, "frames": ["blob"],
     "events": [{"time": 0.5, "call": "DoAttack"}, {"time": 1.0, "call": "AnimationFinisher"}]},
    {"name": "rune_glow", "length": 1.0, "loop": false, "frames": ["blob"], "events": [{"time": 1.0, "call": "DestroySequence"}]},
    {"name": "sword_out", "length": 0.4, "loop": false, "frames": ["blob"], "events": [{"time": 0.4, "call": "DestroySequence"}]}
  ],
  "controllers": [
    {"name": "BossBlob",
     "parameters": [{"name": "isWalking", "type": "bool"}, {"name": "isAttacking", "type": "bool"},
                    {"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"}],
     "states": [{"name": "idle", "clip": "boss_blob"}]},
    {"name": "WizardBlob",
     "parameters": [{"name": "isAttacking", "type": "bool"}, {"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"}],
     "states": [{"name": "walk", "clip": "boss_blob"}, {"name": "cast", "clip": "wizard_cast"}],
     "transitions": [{"from": "walk", "to": "cast", "when": [{"param": "isAttacking", "is": true}]},
                     {"from": "cast", "to": "walk", "when": [{"param": "isAttacking", "is": false}]}]},
    {"name": "RuneBlob", "states": [{"name": "glow", "clip": "rune_glow"}]},
    {"name": "SwordBlob", "states": [{"name": "out", "clip": "sword_out"}]}
  ]
})";

const char* kSounds = R"({"sounds": [{"name": "cast"}]})";

// Fields such as bullet, frostRune and frostImpale name other templates in this list, while the
// bars' fields are paths counted from the template's root: Bar/Fill, though the component sits on
// Bar itself. ChargePoint at (0, -1) with radius 1 reaches from the boss's centre to 2 units below
// it. Splash, hit and dead come from the shared data. Minion and Sparkle have no components; their
// tags let a test count them.
const char* kTemplates = R"({"templates": [
  {"name": "SlimeBoss", "tag": "Enemy", "layer": "Enemy",
   "components": [
     {"type": "Body", "bodyType": "kinematic"}, {"type": "CircleCollider", "radius": 0.8},
     {"type": "Sprite", "sprite": "blob"}, {"type": "Animator", "controller": "BossBlob"}, {"type": "SoundSource"},
     {"type": "Boss1EvilSlimeAI", "_maxLife": 100, "bullet": "Spit", "particle": "Splash", "hit": "hit", "dead": "dead"},
     {"type": "ChargeAttack", "enabled": false, "whatIsPlayer": ["Player"], "_attackPos": "ChargePoint", "_attackRadius": 1},
     {"type": "SummonSlimeAttack", "enabled": false, "slime": "Minion", "summonFX": "Sparkle"}],
   "children": [
     {"name": "ChargePoint", "position": [0, -1]},
     {"name": "Bar", "components": [{"type": "Image"}, {"type": "BossHealthbar", "_foreground": "Bar/Fill", "_hpText": "Bar/Text"}],
      "children": [{"name": "Fill", "components": [{"type": "Image"}]}, {"name": "Text", "components": [{"type": "Text"}]}]}]},
  {"name": "Spit", "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0.05},
    {"type": "CircleCollider", "radius": 0.2, "isTrigger": true}, {"type": "EnemyBulletv2", "damage": 1, "_speed": 6}]},
  {"name": "Minion", "tag": "Minion"},
  {"name": "Sparkle", "tag": "Sparkle"},
  {"name": "Wizard", "tag": "Enemy", "layer": "Enemy",
   "components": [
     {"type": "Body", "bodyType": "kinematic"}, {"type": "CircleCollider", "radius": 0.8},
     {"type": "Sprite", "sprite": "blob"}, {"type": "Animator", "controller": "WizardBlob"}, {"type": "SoundSource"},
     {"type": "PenguinWizardAI", "_maxLife": 100, "_speed": 2, "_attackRange": 4, "_attackRate": 2, "_shieldTime": 5,
      "frostShield": "Shield", "frostBolt": "Bolt", "frostRune": "Rune", "frostSword": "Sword", "offset": [1, 0],
      "particle": "Splash", "hit": "hit", "dead": "dead", "cast": "cast"}],
   "children": [
     {"name": "Shield", "active": false},
     {"name": "Bar", "components": [{"type": "Image"},
        {"type": "Boss2Healthbar", "_foreground": "Bar/Fill", "_shieldground": "Bar/ShieldFill", "_hpText": "Bar/Text",
         "_shieldText": "Bar/ShieldText"}],
      "children": [{"name": "Fill", "components": [{"type": "Image"}]}, {"name": "ShieldFill", "components": [{"type": "Image"}]},
                   {"name": "Text", "components": [{"type": "Text"}]}, {"name": "ShieldText", "components": [{"type": "Text"}]}]}]},
  {"name": "Bolt", "tag": "Bolt", "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0.05},
    {"type": "CircleCollider", "radius": 0.2, "isTrigger": true}, {"type": "EnemyBulletv2", "damage": 10, "_speed": 6}]},
  {"name": "Sword", "tag": "Sword", "components": [{"type": "Body", "bodyType": "dynamic", "mass": 0.05},
    {"type": "BoxCollider", "size": [2, 0.6], "isTrigger": true}, {"type": "Sprite", "sprite": "blob"},
    {"type": "Animator", "controller": "SwordBlob"}, {"type": "FrostSwordAttack", "damage": 15}, {"type": "FrostSwordDestroy"}]},
  {"name": "Rune", "tag": "Rune", "components": [{"type": "Sprite", "sprite": "blob"}, {"type": "Animator", "controller": "RuneBlob"},
    {"type": "FrostRuneScript", "frostImpale": "Spike"}]},
  {"name": "Spike", "tag": "Spike", "components": [{"type": "Impale", "damage": 15}]}
]})";

}  // namespace

void BossArena::SetUp() {
    DataFiles f;
    // An empty scene to reload, for what goes with the old one.
    f.project = R"({"scenes": ["Level"], "layers": ["Default", "Player", "Enemy"]})";
    // The scene has to bear the name listed in the project, and the layers listed there are the
    // ones the templates and whatIsPlayer use.
    f.scenes = {{"Level", R"({"objects": []})"}};
    f.animations = {kAnimations};
    f.sounds = {kSounds};
    f.templates = {kTemplates};
    // Open returns a loading problem as text, so a failure prints it, and a fatal failure in SetUp
    // keeps the test body from running.
    ASSERT_EQ(Open(f), "");
}

std::vector<std::string> BossArena::Lines(const std::string& prefix) {
    std::vector<std::string> out;
    // Looks for the prefix at position 0 alone: "Boss" finds "Boss hit" but not "The Boss". An
    // empty prefix takes every line.
    for (const std::string& line : w.log().lines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

}  // namespace testing_support
