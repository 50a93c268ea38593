// The penguin wizard, the boss of level 20 (and, by a coin toss, of later
// boss levels). It walks toward the player until the player is within its
// attack range, then casts one of four frost spells drawn at random, at
// most once per attack interval: a shield that takes hits for a while, a
// frost bolt at the player, a frost sword beside itself, or a rune under
// the player where an ice spike rises. Its attack animation calls DoAttack
// at the moment of the cast and AnimationFinisher at its end. It is not
// knocked back, flashes red when a hit reaches its life, raises its life,
// shield and shield-value events for its bar, and on death shows the
// director where the trader will stand. It pays no gold.
//
// Its frame: the movement step, then the death check.
#pragma once

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/class_info.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "game/HealthEvent.h"

namespace game {

class SpawnManager;
class GameManager;

class PenguinWizardAI : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<PenguinWizardAI>& c);

    // The spells, by _attackID.
    static constexpr int kShield = 0;
    static constexpr int kBolt = 1;
    static constexpr int kSword = 2;
    static constexpr int kSpike = 3;

    // Fields in declaration order.
    FIELDS_OF(PenguinWizardAI);
    DECLARE_FIELD(float, _maxLife) = 0.0f;                    // full life; also the scale of the shield fraction
    DECLARE_FIELD(float, life) = 0.0f;                        // current life; _maxLife at set-up
    DECLARE_FIELD(float, _speed) = 0.0f;                      // walking speed, units per second
    DECLARE_FIELD(float, _attackRange) = 0.0f;                // plane distance within which it stops and casts
    DECLARE_FIELD(int, _attackID) = 0;                        // the spell of the current cast
    DECLARE_FIELD(float, _attackRate) = 0.0f;                 // seconds from one cast's start to the next's earliest
    DECLARE_FIELD(float, canAttack) = 0.0f;                   // game time before which no cast starts
    DECLARE_FIELD(engine::Vec3, directionNorm);               // unit vector toward the player, every frame
    DECLARE_FIELD(engine::ObjectRef, target);                 // the player, at set-up
    DECLARE_FIELD(bool, canMove) = true;                      // walking allowed; not while casting
    DECLARE_FIELD(engine::Ref<engine::Animator>, anim);       // its own, at set-up
    DECLARE_FIELD(engine::Ref<GameManager>, gManager);        // the run state, at set-up
    DECLARE_FIELD(bool, isCasting) = false;                   // from the cast's start to its animation's end
    DECLARE_FIELD(bool, doAttackStart) = false;               // this cast has released its spell
    DECLARE_FIELD(engine::ObjectRef, frostShield);            // the visible shield; inactive while none is up
    DECLARE_FIELD(float, _shield) = 0.0f;                     // shield points
    DECLARE_FIELD(bool, isShieldEnabled) = false;             // a shield is up
    DECLARE_FIELD(float, _shieldTime) = 0.0f;                 // seconds a shield lasts
    DECLARE_FIELD(engine::TemplateRef, frostBolt);            // the bolt, made turned toward the player
    DECLARE_FIELD(engine::TemplateRef, frostRune);            // the spike's rune, with a FrostRuneScript
    DECLARE_FIELD(engine::TemplateRef, frostSword);           // the sword, with FrostSwordAttack and FrostSwordDestroy
    DECLARE_FIELD(engine::Vec3, offset);                      // where the sword springs up, from the boss
    HealthEvent OnHealtPctChanged;                            // raised with life / _maxLife
    HealthEvent OnShieldPctChanged;                           // raised with _shield / _maxLife
    HealthEvent OnShieldTextChanged;                          // raised with _shield
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawner);        // the level director, at set-up
    DECLARE_FIELD(engine::TemplateRef, particle);             // death effect
    DECLARE_FIELD(engine::Ref<engine::SoundSource>, _audio);  // its own, at set-up
    DECLARE_FIELD(engine::SoundRef, hit);                     // a hit that reaches life or breaks the shield
    DECLARE_FIELD(engine::SoundRef, dead);                    // played where it fell
    DECLARE_FIELD(engine::SoundRef, cast);                    // a spell released

    // The message "TakeDamage" (a whole amount): a shield up takes the hit
    // first, and what goes beyond it reaches life.
    void TakeDamage(int dmg);
    // The message "TakeDamageLoc": nothing; the boss is not knocked back.
    void TakeDamageLoc(engine::Vec3 dir);
    // The attack animation's moment of the cast: releases the spell of
    // _attackID, once per cast.
    void DoAttack();
    // The attack animation's end: the cast is over and the boss may walk.
    void AnimationFinisher();

    // The four spells, released by DoAttack.
    void FrostShield();
    void FrostBolt();
    void FrostSword();
    void FrostSpike();

    void Start() override;
    void Update() override;

private:
    void Movement();
    void Attack();
    int ChooseAttackType();
    void StatusCheck();
    engine::Routine FrostShieldTimer();
    void RaiseShield();
};

}  // namespace game
