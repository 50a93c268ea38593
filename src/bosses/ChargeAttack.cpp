// The evil slime's charge (see ChargeAttack.h).
#include "bosses/ChargeAttack.h"

#include "bosses/Boss1EvilSlimeAI.h"
#include "enemies/EnemyCycle.h"

namespace game {

using namespace engine;

namespace {
// Splits a charge between Update, which moves the boss and tests for a hit each enabled frame, and
// a timed routine that ends it. They share the attacking flags and didDamage: Update sets them,
// the routine clears them. attackTarget must be written before the piece is enabled, since the
// first Update already moves toward it.
constexpr float kChargeSpeed = 8.0f;      // units per second
constexpr float kChargeTime = 3.0f;       // seconds from the start to the end of the attack
constexpr float kDamage = 10.0f;
// Compared with a squared length, so the distance itself is 0.00001 units.
constexpr float kArrivedSquared = 1e-10f; // closer than this is the target itself
}  // namespace

void ChargeAttack::Describe(ClassBuilder<ChargeAttack>& c) {
    c.Name("ChargeAttack");  // and the fields declared in the header
    c.Operation("ChargeAttackerRoutineStart", &ChargeAttack::ChargeAttackerRoutineStart);
    c.Check([](const ChargeAttack& a) -> std::string { return a._attackPos ? "" : "_attackPos: needs the hit circle's centre"; });
    c.Check([](const ChargeAttack& a) -> std::string {
        return a.gameObject().GetComponent<Boss1EvilSlimeAI>() ? "" : "boss: needs a Boss1EvilSlimeAI beside it on its own object";
    });
}

void ChargeAttack::Awake() {
    boss_ = gameObject().GetComponent<Boss1EvilSlimeAI>();
    anim_ = gameObject().GetComponent<Animator>();
}

void ChargeAttack::Start() {
    target = cycle::FindPlayer(*this);
    isAttacking = false;
}

void ChargeAttack::Update() {
    boss_->_isAttacking = true;
    isAttacking = true;
    cycle::StepToward(gameObject(), attackTarget, kChargeSpeed * deltaTime());
    // Measured after the step, so arrival stops the walking animation in the same frame; the
    // attack still lasts until the routine ends it.
    Vec3 left = attackTarget - gameObject().position();
    if (left.x * left.x + left.y * left.y + left.z * left.z < kArrivedSquared)
        anim_->SetBool("isWalking", false);
    DoDamage();
}

void ChargeAttack::DoDamage() {
    if (didDamage) return;
    cycle::Blow blow;
    blow.centre = _attackPos->position();
    blow.radius = _attackRadius;
    blow.mask = whatIsPlayer;
    blow.amount = kDamage;
    // A miss leaves didDamage false, so the next frame tests again.
    if (cycle::Strike(*this, blow)) didDamage = true;
}

void ChargeAttack::ChargeAttackerRoutineStart() { StartRoutine(ChargeAttacker()); }

Routine ChargeAttack::ChargeAttacker() {
    co_await WaitForSeconds(kChargeTime);
    isAttacking = false;
    anim_->SetBool("isWalking", false);
    boss_->_isAttacking = false;
    boss_->ChooseAttackType(1);
    boss_->AttackSyncRoutineStarter();
    didDamage = false;
    // Update sets both attacking flags on every enabled frame, so without this they would be
    // raised again right after the routine cleared them.
    SetEnabled(false);
}

}  // namespace game
