// The flame spirit's game logic: it drifts toward the player and, once
// within `_followRange`, asks its animation for an attack every
// `_attackRate` seconds; the attack clip makes its flame (Attack). When its
// life is gone it neither moves, turns nor attacks any more: it only flags
// the self-destruct that its animation plays, and SelfDestruct, on the same
// object, ends it with a blast. So the director counts it dead only when
// that blast goes off.
//
// Its animation parameters are set by FlameSpiritAnimationController from
// the flags here; hits push it back through its Knockback. It moves by
// setting its position (plane steps). No constructor default: every value
// comes from the template.
#pragma once

#include <vector>

#include "enemies/IEnemy.h"
#include "engine/class_info.h"
#include "engine/world.h"
#include "game/HealthEvent.h"

namespace game {

class Knockback;

class FlameSpiritBehaviour : public engine::Behaviour, public IEnemy {
public:
    static void Describe(engine::ClassBuilder<FlameSpiritBehaviour>& c);

    // Fields in declaration order; each is level data and shows in the state dump.
    FIELDS_OF(FlameSpiritBehaviour);
    DECLARE_FIELD(float, _speed) = 0.0f;                     // plane-step speed, world units per second
    DECLARE_FIELD(float, _maxLife) = 0.0f;                   // life when it first runs; divisor of the health fraction
    DECLARE_FIELD(float, _followRange) = 0.0f;               // distance at which it stops and attacks
    DECLARE_FIELD(float, _damage) = 0.0f;                    // offered as damage(); its own steps never send it
    DECLARE_FIELD(float, _attackRate) = 0.0f;                // seconds between attacks
    DECLARE_FIELD(float, life) = 0.0f;                       // current life
    DECLARE_FIELD(engine::ObjectRef, target);                // the player, when it first runs
    DECLARE_FIELD(bool, isAttacking) = false;                // declared; nothing of the spirit reads or sets it
    DECLARE_FIELD(float, _canAttackTimer) = 0.0f;            // game time before which it neither moves nor attacks
    DECLARE_FIELD(engine::TemplateRef, flame);               // made by the attack, where the spirit is
    DECLARE_FIELD(engine::Vec3, takeDamageDir);              // unit vector toward the last damage source
    DECLARE_FIELD(std::vector<engine::TemplateRef>, buffs);  // support items a death may drop (at least 2)
    DECLARE_FIELD(engine::Vec3, moveDirection);              // facing: unit vector toward the player
    DECLARE_FIELD(bool, doAttackAnim) = false;               // asks the controller for the attack animation
    DECLARE_FIELD(bool, doSelfDestruct) = false;             // life is gone: the self-destruct is to play
    DECLARE_FIELD(int, _value) = 0;                          // gold paid at death: 15 to 35, drawn when created
    // OnHealtPctChanged(): raised with life / _maxLife after every hit.

    // --- IEnemy ---
    float speed() const override { return _speed; }
    float maxLife() const override { return _maxLife; }
    float followRange() const override { return _followRange; }
    float damage() const override { return _damage; }
    float attackRate() const override { return _attackRate; }
    int value() const override { return _value; }
    void value(int gold) override { _value = gold; }
    // Only flags the self-destruct when life is gone.
    void StatusControl() override;
    // Life falls and the health fraction is raised unclamped; a hit that
    // ends its life flags the self-destruct at once.
    void TakeDamage(int dmg) override;
    // Pushed back away from `dir` through its Knockback.
    void TakeDamageLoc(engine::Vec3 dir) override;
    // Writes "Chance: " and the roll, then drops below 0.15.
    void SpawnBuffs() override;
    void Movement() override;
    bool CanAttack(float canAttackTimer) override;
    HealthEvent& OnHealtPctChanged() override { return healthPctChanged_; }

    // The attack animation's event: makes `flame` where the spirit is.
    void Attack();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void DoAttack();

    HealthEvent healthPctChanged_;
    engine::Ref<Knockback> knockback_;  // on its own object
};

}  // namespace game
