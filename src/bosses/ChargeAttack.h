// The evil slime's charge (attack type 1), a piece on the boss's own
// object. Idle and disabled until the boss gives it a target, enables it
// and starts its routine; while enabled it moves the boss straight to the
// target at 8 units a second and hurts the player in its hit circle once
// per charge. Three seconds after it started, the routine ends the attack:
// it lets the boss draw its next attack, restarts the boss's pause and
// disables the piece. Routines are not merged: each one started runs all
// its end steps after its own 3 seconds.
#pragma once

#include "engine/animation.h"
#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/routine.h"

namespace game {

class Boss1EvilSlimeAI;

class ChargeAttack : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<ChargeAttack>& c);

    // Fields in declaration order.
    FIELDS_OF(ChargeAttack);
    DECLARE_FIELD(engine::ObjectRef, target);         // the player, when it first runs
    DECLARE_FIELD(engine::Vec3, attackTarget);        // where to charge; written by the boss
    DECLARE_FIELD(bool, isAttacking) = false;         // a charge runs
    DECLARE_FIELD(engine::LayerMask, whatIsPlayer);   // layers the hit circle tests
    DECLARE_FIELD(engine::ObjectRef, _attackPos);     // centre of the hit circle (a child of the boss)
    DECLARE_FIELD(float, _attackRadius) = 0.0f;       // radius of the hit circle, world units
    DECLARE_FIELD(bool, didDamage) = false;           // this charge has hit the player

    // The charge's timed routine; the boss starts it when it enables the piece.
    engine::Routine ChargeAttacker();
    // Starts ChargeAttacker (an animation event; nothing in the game calls it).
    void ChargeAttackerRoutineStart();
    // The hit test of every charging frame: 10 to the first player collider
    // in the circle, once per charge.
    void DoDamage();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<Boss1EvilSlimeAI> boss_;  // on the same object
    engine::Ref<engine::Animator> anim_;  // the boss's animations
};

}  // namespace game
