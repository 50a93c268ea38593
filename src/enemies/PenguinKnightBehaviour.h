// The penguin knight's game logic: it walks at the player (a step in
// space: its depth follows the player's too) until it is nearer than
// `_followRange`, then starts an attack every `_attackRate` seconds by
// flagging its animation controller; the attack clip lands the blow
// (GiveDamage) from the strike point. It dies in the damage intake that
// ends its life, and runs its death steps once, however many more blows
// reach it in that frame.
//
// Hits push it back through its Knockback. No constructor default: every
// value comes from the template.
#pragma once

#include <vector>

#include "enemies/IEnemy.h"
#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "game/HealthEvent.h"

namespace game {

class SpawnManager;
class GameManager;
class Knockback;
class PenguinKnightAnimationController;

class PenguinKnightBehaviour : public engine::Behaviour, public IEnemy {
public:
    static void Describe(engine::ClassBuilder<PenguinKnightBehaviour>& c);

    // Fields in declaration order; each is level data and shows in the state dump.
    FIELDS_OF(PenguinKnightBehaviour);
    DECLARE_FIELD(float, _speed) = 0.0f;                     // walking speed, world units per second
    DECLARE_FIELD(float, _maxLife) = 0.0f;                   // life when created; divisor of the health fraction
    DECLARE_FIELD(float, _followRange) = 0.0f;               // distance below which it stops and attacks
    DECLARE_FIELD(float, _damage) = 0.0f;                    // sent by the blow
    DECLARE_FIELD(float, _attackRate) = 0.0f;                // seconds between attacks
    DECLARE_FIELD(int, _value) = 0;                          // gold paid at death: 20 to 41, drawn when created
    // OnHealtPctChanged(): raised with life / _maxLife after every hit.
    DECLARE_FIELD(float, life) = 0.0f;                       // current life
    DECLARE_FIELD(engine::ObjectRef, target);                // the player, when it first runs
    DECLARE_FIELD(float, _canAttackTimer) = 0.0f;            // game time before which it neither moves nor attacks
    DECLARE_FIELD(engine::Vec3, direction);                  // facing: unit vector toward the player
    DECLARE_FIELD(engine::LayerMask, whatIsPlayer);          // layers the strike circle tests
    DECLARE_FIELD(float, _attackRange) = 0.0f;               // radius of the strike circle
    DECLARE_FIELD(engine::ObjectRef, attackPos);             // strike point (a child)
    DECLARE_FIELD(engine::Vec3, takeDamageDir);              // unit vector toward the last damage source
    DECLARE_FIELD(std::vector<engine::TemplateRef>, buffs);  // support items a death may drop (at least 2)
    DECLARE_FIELD(engine::TemplateRef, deadParticle);        // death effect
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawnManager);  // the level director, when it first runs
    DECLARE_FIELD(engine::Ref<GameManager>, gManager);       // the run state, when it first runs

    // --- IEnemy ---
    float speed() const override { return _speed; }
    float maxLife() const override { return _maxLife; }
    float followRange() const override { return _followRange; }
    float damage() const override { return _damage; }
    float attackRate() const override { return _attackRate; }
    int value() const override { return _value; }
    void value(int gold) override { _value = gold; }
    // The death, once: removal (at the end of the frame), drop, effect,
    // gold, the director's count and check.
    void StatusControl() override;
    // Life falls, the health fraction is raised unclamped, then the death test.
    void TakeDamage(int dmg) override;
    // Pushed back away from `dir` through its Knockback.
    void TakeDamageLoc(engine::Vec3 dir) override;
    // Writes "Chance: " and the roll, then drops below 0.15.
    void SpawnBuffs() override;
    void Movement() override;
    bool CanAttack(float canAttackTimer) override;
    HealthEvent& OnHealtPctChanged() override { return healthPctChanged_; }

    // The attack animation's event: the blow from the strike point.
    void GiveDamage();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Attack();

    HealthEvent healthPctChanged_;
    engine::Ref<Knockback> knockback_;                          // on its own object
    engine::Ref<PenguinKnightAnimationController> controller_;  // on its own object
    bool deathStepsRun_ = false;                                // its death steps ran (removal follows)
};

}  // namespace game
