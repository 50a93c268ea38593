// The evil slime, the boss of level 10 (and, by a coin toss, of later boss
// levels). It stands where the director made it and fights with three
// attacks drawn at random, pausing a second between them: it summons a
// slime near the player (SummonSlimeAttack), charges at the player
// (ChargeAttack), or spits a fan of three shots. It is not knocked back,
// flashes red when hit, reports its life for its bar, and on death shows
// the director where the trader will stand. It pays no gold.
//
// Its frame: the attack step, then the death check.
#pragma once

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/class_info.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "game/HealthEvent.h"

namespace game {

class SpawnManager;
class ChargeAttack;
class SummonSlimeAttack;

class Boss1EvilSlimeAI : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Boss1EvilSlimeAI>& c);

    // The attack types.
    static constexpr int kSummon = 0;
    static constexpr int kCharge = 1;
    static constexpr int kRanged = 2;

    // Fields in declaration order. Those marked "declared" are level data
    // that no step reads.
    FIELDS_OF(Boss1EvilSlimeAI);
    DECLARE_FIELD(float, _maxLife) = 0.0f;                    // life at set-up; divisor of the life fraction
    DECLARE_FIELD(float, _speed) = 0.0f;                      // declared
    DECLARE_FIELD(float, _damage) = 0.0f;                     // declared: the shots deal 5, the charge 10
    DECLARE_FIELD(float, life) = 0.0f;                        // current life; _maxLife at set-up
    DECLARE_FIELD(engine::ObjectRef, target);                 // the player, at set-up
    DECLARE_FIELD(float, followRange) = 0.0f;                 // declared
    DECLARE_FIELD(float, meleeAttackRange) = 0.0f;            // declared
    DECLARE_FIELD(engine::Vec3, directionNorm);               // unit vector toward the player, every frame
    DECLARE_FIELD(engine::Ref<engine::Animator>, _anim);      // its own, at set-up
    DECLARE_FIELD(int, _attackType) = kCharge;                // the next attack; drawn at set-up
    DECLARE_FIELD(bool, _isAttacking) = false;                // a charge or a ranged attack runs
    DECLARE_FIELD(engine::Vec3, _attackTarget);               // declared
    DECLARE_FIELD(float, canAttack) = 0.0f;                   // declared
    DECLARE_FIELD(float, attackRate) = 0.0f;                  // declared
    DECLARE_FIELD(bool, isWaiting) = false;                   // the one-second pause between attacks
    DECLARE_FIELD(engine::TemplateRef, bullet);               // the shot, with an EnemyBulletv2
    DECLARE_FIELD(bool, rangedAttack) = false;                // declared
    DECLARE_FIELD(engine::Vec3, offset);                      // declared
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawner);        // the level director, at set-up
    DECLARE_FIELD(float, attackRot) = 0.0f;                   // declared (degrees about z)
    HealthEvent OnHealtPctChanged;                            // raised with life / _maxLife
    DECLARE_FIELD(engine::TemplateRef, particle);             // death effect
    DECLARE_FIELD(engine::Ref<engine::SoundSource>, _audio);  // its own, at set-up
    DECLARE_FIELD(engine::SoundRef, hit);                     // played on every hit
    DECLARE_FIELD(engine::SoundRef, dead);                    // played where it fell

    // The message "TakeDamage": life falls, the life fraction is raised
    // (unclamped), the hit sound plays and the sprite flashes red.
    void TakeDamage(float dmg);
    // The message "TakeDamageLoc": nothing; the boss is not knocked back.
    void TakeDamageLoc(engine::Vec3 dir);
    // Draws the next attack into _attackType: summon 10 %, charge 30 %,
    // ranged 60 %. The argument is not used.
    void ChooseAttackType(int debug);
    // Starts the one-second pause before the next attack.
    void AttackSyncRoutineStarter();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void AttackBehaviour();
    void RangedAttack();
    void StatusCheck();
    engine::Routine AttackSyncronizer();
    engine::Routine RangedAnimSync();
    engine::Routine RangedAttackCD();

    // The two attack pieces on its own object.
    engine::Ref<ChargeAttack> charge_;
    engine::Ref<SummonSlimeAttack> summon_;
};

}  // namespace game
