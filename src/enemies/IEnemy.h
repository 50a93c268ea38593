// The enemy interface of the two monsters whose animation runs on a
// controller of its own (the flame spirit and the penguin knight): what a
// health bar, or anything else, may ask of either without knowing which it
// is. It holds no state: each monster keeps its own fields behind these
// members.
#pragma once

#include "engine/math.h"
#include "game/HealthEvent.h"

namespace game {

class IEnemy {
public:
    virtual ~IEnemy() = default;

    // The level data's values: _speed, _maxLife, _followRange, _damage and
    // _attackRate.
    virtual float speed() const = 0;
    virtual float maxLife() const = 0;
    virtual float followRange() const = 0;
    virtual float damage() const = 0;
    virtual float attackRate() const = 0;
    // Gold paid at death (read and written).
    virtual int value() const = 0;
    virtual void value(int gold) = 0;

    // The death test.
    virtual void StatusControl() = 0;
    // Damage intake: the message "TakeDamage", as a whole number.
    virtual void TakeDamage(int dmg) = 0;
    // The message "TakeDamageLoc": `dir` is the damage source's position.
    virtual void TakeDamageLoc(engine::Vec3 dir) = 0;
    // The support-item drop.
    virtual void SpawnBuffs() = 0;
    // The chase step.
    virtual void Movement() = 0;
    // Whether an attack timer has run out: `canAttackTimer` at or before
    // the game time.
    virtual bool CanAttack(float canAttackTimer) = 0;

    // Raised with life / _maxLife (unclamped) after every hit; holds an
    // empty handler from construction.
    virtual HealthEvent& OnHealtPctChanged() = 0;
};

// The event that a health bar subscribes to (see EnemyHealthbar.h): for
// every IEnemy, the interface's own.
inline HealthEvent& HealthEventOf(IEnemy& enemy) { return enemy.OnHealtPctChanged(); }

}  // namespace game
