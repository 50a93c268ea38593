// The autopilot's decisions, as small pure functions of what it sees
// (bot_view.h): what to go for (a weapon, rounds, life, or the fight), which
// way to step, and when and where to shoot or strike. Nothing here touches
// the world; the bot (bot.h) turns the answers into stick and buttons.
//
// Stepping: every step the bot weighs a fan of stick positions by where
// each would take the player over the next second against where the
// monsters, their shots and the hazards will be, with the walls, and the
// plan's goal. Shooting: a weapon is fired along one of the four facings
// when a bullet sent now meets a monster where it will be.
#pragma once

#include <optional>

#include "app/bot_view.h"

namespace app {

bool IsRanged(int weaponId);
bool IsMelee(int weaponId);
// Rounds one attack of the weapon uses (0 for none and the blades).
int RoundsPerAttack(int weaponId);

// The unit direction of a facing ((1, 0) east ...; zero for none).
engine::Vec3 FacingDirection(game::Facing f);

// What the bot goes for now.
struct Plan {
    enum class Kind { Idle, Fetch, Fight };
    Kind kind = Kind::Idle;
    engine::Vec3 goal;   // Fetch: where to stand; Idle: where to wait
    int pickup = -1;     // Fetch: the pickup's index in the view
    int target = -1;     // Fight: the monster's index in the view
    bool change = false; // Fetch of a weapon with one in hand: press "Change" on it
    bool closeIn = false; // Fight with a blade that is ready: walk into strike range of the target
};

// How much the bot wants a pickup, 0 when not at all: a weapon when it has
// none or a better one for its way of fighting, rounds for a gun (more the
// fewer it has), life by what is missing.
float PickupWish(const SeenPlayer& player, const SeenPickup& pickup);

// Whether a fetched pickup at `at` is safe enough to walk to: no monster's
// blow, no ranged monster's reach and no hazard covers it.
bool SafeToFetch(const BotView& view, const engine::Vec3& at);

// The plan: the wished-for pickup whose wish, less its distance, beats the
// fight (the bot always fetches when it cannot fight); else the monster
// most worth shooting (the one with `lastTargetKey`, shot at last, is kept
// while it stays near the best); else waiting. `bladeReady`: a blade in
// hand may strike now, so the fight closes in.
Plan ChoosePlan(const BotView& view, uint64_t lastTargetKey = 0, bool bladeReady = false);

// The monster most worth lining up with (the nearest, those that hurt from
// afar first), or -1.
int ChooseTarget(const BotView& view, uint64_t lastTargetKey);

// The cost of holding the stick at (h, v) for the next second: danger from
// blows, shots and hazards, the walls, the crowd, the plan's goal and a
// little for turning away from `lastStick`. Lower is better.
float StepCost(const BotView& view, const Plan& plan, const engine::Vec3& stick, const engine::Vec3& lastStick);

// Only the danger part of StepCost: blows, shots, hazards, walls and
// ranged monsters' reach, over `horizon` seconds.
float DangerOfStep(const BotView& view, const engine::Vec3& stick, float horizon);

// The best stick of the fan (full and half deflection in 16 directions,
// and standing).
engine::Vec3 ChooseStick(const BotView& view, const Plan& plan, const engine::Vec3& lastStick);

// Whether the player may stand still (held by an attack) for `seconds`
// without a blow (unless `blows` is false), a shot or a hazard reaching it.
bool SafeToHold(const BotView& view, float seconds, bool blows = true);

// A shot of a gun fired along `facing` now, from the player's position,
// meets a monster: the index of the first one it meets, or -1.
int ShotMeets(const BotView& view, game::Facing facing, float spreadDegrees = 0.0f);

// The facing to fire the gun in hand along now (a hit on the plan's target
// first, else on the nearest monster met), or none.
game::Facing ChooseShotFacing(const BotView& view, const Plan& plan);

// Whether a blade's strike along `facing` reaches monster `index` (its body
// overlaps the hit box on that side).
bool StrikeReaches(const BotView& view, game::Facing facing, int index);

// The facing to strike a blade along now, or none: the target (or any
// monster) inside the hit box on that side, the target far enough from
// its own reach to come no nearer than it in the hold, and no other blow,
// shot or hazard arriving during the hold.
game::Facing ChooseStrikeFacing(const BotView& view, const Plan& plan);

}  // namespace app
