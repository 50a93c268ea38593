// The pieces of the enemy cycle that every monster of the game goes through:
// finding the player, the director and the run state; walking toward a
// point in the plane or in space and facing it; striking a circle; the
// timed knockback and damage flash; the stop when two monsters bump; and the
// death bookkeeping (a sound at the spot, the director's count and
// end-of-level check, the gold, the support-item drop). The rules they share
// with the player's weapons (arena bounds, cooldowns, the aim angle) are in
// game/arena_rules.h.
//
// These are plain steps, not a base class: each monster kind calls them in
// its own order with its own constants, and leaves out the ones it lacks,
// so that what makes a kind different stays readable in its own class.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace game {

class SpawnManager;
class GameManager;

namespace cycle {

// --- Set-up: the others are found once, by tag, and kept. ---

// The player's object (tag "Player"), or absent.
engine::ObjectRef FindPlayer(const engine::Behaviour& self);
// The level director on the object tagged "SpawnManager", or absent.
engine::Ref<SpawnManager> FindDirector(const engine::Behaviour& self);
// The run state on the object tagged "GameController", or absent.
engine::Ref<GameManager> FindRunState(const engine::Behaviour& self);

// --- Chase and facing ---

// Unit vector from `from` toward `to`; the zero vector when the two
// (nearly) coincide.
engine::Vec3 DirectionTo(const engine::Vec3& from, const engine::Vec3& to);

// The plane step: moves `self` in x and y toward `to` by at most `maxStep`
// world units (landing on `to` when it is closer) and sets its depth to 0.
// The position is set directly; a body on the object follows it.
void StepToward(engine::GameObject& self, const engine::Vec3& to, float maxStep);

// The step in space: moves `self` toward `to` by at most `maxStep`, depth
// included (the walkers that follow the player's z too).
void StepTowardInSpace(engine::GameObject& self, const engine::Vec3& to, float maxStep);

// Which facing parameters a kind feeds: "dirX" and "dirY", or "dirX" only.
enum class FacingAxes { XY, XOnly };

// Turns the animator toward a direction: "dirX" (and "dirY") from it.
void Face(engine::Animator& anim, const engine::Vec3& direction, FacingAxes axes = FacingAxes::XY);

// --- Strike and hurt ---

// The damage protocol of every enemy attack: "TakeDamage" with `amount` to
// `target`, then "TakeDamageLoc" with the attacker's own position (unless
// the first message ended the target).
void Hurt(engine::Behaviour& attacker, const engine::ObjectRef& target, float amount);

// An area blow: the first collider of a `mask` layer inside the circle
// around `centre` (in the plane) gets "TakeDamage" with `amount` and, when
// `withLocation`, then "TakeDamageLoc" with the attacker's own position.
struct Blow {
    engine::Vec3 centre;      // world position of the strike point
    float radius = 0.0f;      // world units
    engine::LayerMask mask;   // the layers that can be hit
    float amount = 0.0f;      // damage sent
    bool withLocation = true; // also sends where the blow came from
};

// Returns whether something was hit (nothing is sent otherwise).
bool Strike(engine::Behaviour& attacker, const Blow& blow);

// A blow on a cooldown (the bats' bite): only while the game time is later
// than `canAttack`, and only when the blow finds someone, does it land;
// then `canAttack` becomes the game time plus `rate`. Returns whether it
// landed.
bool StrikeOnCooldown(engine::Behaviour& attacker, const Blow& blow, float& canAttack, float rate);

// --- Shots ---

// Removes a shot that lies strictly outside the arena. Returns whether it did.
bool RemoveOutsideArena(engine::Behaviour& shot);

// A shot's contact: a player it enters is hurt with `amount` and the shot
// is gone; anything else it flies through. Returns whether it hit.
bool ShotHit(engine::Behaviour& shot, const engine::Contact& contact, float amount);

// --- Damage and knockback ---

// Tints the object's sprite (red while hurt, white again after).
void Tint(engine::GameObject& self, const engine::Color& color);

// Pushes a body away from the damage source: an impulse of
// `damageDir` × −`strength` in the plane. How far it flies depends on the
// body's mass.
void PushAway(engine::Body& body, const engine::Vec3& damageDir, float strength);

// A kind's knockback.
struct Push {
    float strength = 0.0f;  // impulse away from the damage source
    float seconds = 0.0f;   // how long the push and the red tint last
    // A kinematic walker is handed to the physics for the push and taken
    // back at its end.
    bool dynamicWhilePushed = false;
};

// The knockback, a timed step that the kind starts on itself for every hit:
// tints the sprite red, (makes the body non-kinematic,) sets `pushing` and
// pushes the body away from the damage source; `push.seconds` later (makes
// the body kinematic again,) stops the body, clears `pushing` and tints
// white. Hits do not merge: each runs its own, and the first to end stops
// the body and clears the flag while a later push still waits.
// `body` and `pushing` belong to `self`'s object, with which the routine ends.
engine::Routine Knockback(engine::Behaviour& self, engine::Ref<engine::Body> body, engine::Vec3 damageDir, Push push,
                          bool& pushing);

// The damage flash, a timed step: red at once, white `seconds` later. A
// later hit starts its own; the first to end turns the sprite white.
engine::Routine DamageFlash(engine::Behaviour& self, float seconds);

// The stop when two monsters bump into each other: if the other object is
// tagged "Enemy", stops both bodies and, when `line` says so, writes
// "Collision vector3 zero". Anything else is ignored. Returns whether it
// stopped them.
enum class ContactLine { Written, Silent };
bool StopOnEnemyContact(engine::Behaviour& self, engine::Body& own, const engine::Contact& contact, ContactLine line);

// --- Death bookkeeping ---

// Plays a clip at a point as a sound of its own, which outlives the enemy.
void PlayAtPoint(engine::Behaviour& self, const engine::SoundRef& clip, const engine::Vec3& at);

// The director's count of living enemies, one less.
void LowerEnemyCounter(SpawnManager& director);

// The usual report of a death: the count one less, then the director's
// end-of-level check (which may end the level).
void ReportDeath(SpawnManager& director);

// How a kind pays its gold: by adding to the run state's field, or through
// its IncreaseGold operation. Both end in the same gold.
enum class GoldPath { Field, IncreaseGold };
void PayGold(GameManager& runState, int value, GoldPath path);

// A support-item drop: which item, drawn first, and the roll that decides
// whether anything drops at all.
struct BuffRoll {
    int index = 0;     // into the kind's support items
    float roll = 0.0f; // in [0, 1]
};

// Draws the item index (0 to `kinds` − 1), then the roll, always both and
// in that order, whether or not anything will drop.
BuffRoll RollBuff(engine::Random& random, int kinds);

// The line that some kinds write of every roll, drop or not: "Chance: "
// and the roll.
void WriteRoll(engine::Behaviour& self, const BuffRoll& roll);

// Creates `buffs[roll.index]` at `at`, no rotation, when the roll is below
// `chance` (compared in double precision). Returns whether it dropped.
bool DropBuff(engine::Behaviour& self, const std::vector<engine::TemplateRef>& buffs, const BuffRoll& roll,
              double chance, const engine::Vec3& at);

// The level-data limit of a drop that draws among the first `kinds`
// items: "" or "buffs: ...".
std::string CheckBuffs(const std::vector<engine::TemplateRef>& buffs, int kinds);

// --- Level-data limits of the kinds ---

// `_maxLife` is the divisor of the health fraction: "" or "_maxLife: ...".
std::string CheckMaxLife(float maxLife);

// A template that a kind makes at its attack or midway through its death
// (where a missing one would cut the rest short): "" or "<field>: ...".
std::string CheckTemplate(const engine::TemplateRef& t, const char* field);

// A kind that strikes from one point: "" or "attackPos: ...".
std::string CheckStrikePoint(const engine::ObjectRef& point);

// A part that a behaviour calls on its own object (its push-back, its
// animation controller, the logic a controller reads): "" or
// "<field>: needs a <partName> on its object".
template <class Part>
std::string CheckBeside(const engine::Behaviour& self, const char* field, const char* partName) {
    if (self.gameObject().GetComponent<Part>()) return "";
    return std::string(field) + ": needs a " + partName + " on its object";
}

// A kind that strikes at one of several points by the index its attack
// animation passes: every `operation` event in the clips of its object's
// animator must name a strike point that is there. "" or "attackPos: ...".
std::string CheckStrikePoints(const engine::Behaviour& self, const std::vector<engine::ObjectRef>& points,
                              std::string_view operation);

// A template that a kind makes copies of, or writes into, must carry the
// piece the kind relies on: "" or "<field>: ...".
template <class Piece>
std::string CheckCarries(const engine::TemplateRef& t, const char* field, const char* pieceName) {
    if (!t) return std::string(field) + ": needs a template";
    if (!t.get()->GetComponent<Piece>())
        return std::string(field) + ": the template \"" + t.get()->name() + "\" carries no " + pieceName;
    return "";
}

}  // namespace cycle
}  // namespace game
