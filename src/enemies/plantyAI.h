// The planty: a ranged monster in a clay pot. It walks up to the player and,
// within reach, fires on a timer of game time: a shot starts at most once
// every `_fireRate` seconds, the first at once. A shot takes 0.6 s, standing
// still, and then flies from just above the planty toward the player as it
// stood at the last chase step. Hits push it back (its kinematic body is
// handed to the physics for the push) and tint it red; on death it reports
// to the level director, pays its gold through the run state's
// IncreaseGold, logs its drop roll, may drop a support item and leaves its
// death effect.
//
// When it starts, it writes the damage of its shots (5) into its shot
// template, so every shot made from then on carries it, whoever fires it.
//
// Its frame: the chase step while the run goes on, then the status step.
#pragma once

#include <vector>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "game/HealthEvent.h"

namespace game {

class SpawnManager;
class GameManager;

class plantyAI : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<plantyAI>& c);

    // Fields in declaration order; each is level data and shows in the state dump.
    FIELDS_OF(plantyAI);
    DECLARE_FIELD(float, _speed) = 5.0f;                          // chase speed, world units per second
    DECLARE_FIELD(float, _attackRange) = 2.0f;                    // reach: within it the planty fires instead of walking
    DECLARE_FIELD(float, _maxLife) = 70.0f;                       // life at set-up; divisor of the health fraction
    DECLARE_FIELD(float, life) = 0.0f;                            // current life; _maxLife at set-up
    DECLARE_FIELD(float, damage) = 5.0f;                          // declared; its shots deal 5 whatever it says
    DECLARE_FIELD(int, value) = 0;                                // gold paid on death: 8 to 20, drawn at set-up
    DECLARE_FIELD(engine::Ref<engine::Animator>, anim);           // its own, at set-up
    DECLARE_FIELD(engine::ObjectRef, target);                     // the player, at set-up
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawner);            // the level director, at set-up
    DECLARE_FIELD(engine::Ref<GameManager>, gameManager);         // the run state, at set-up
    DECLARE_FIELD(engine::Vec3, offset);                          // added to the player's position, for the reach only
    DECLARE_FIELD(engine::Vec3, directionNorm);                   // unit vector toward the player, every chase step; aims the shot
    DECLARE_FIELD(float, _attackRange2) = 2.0f;                   // declared; not read
    DECLARE_FIELD(float, originOffset) = 0.5f;                    // declared; not read
    DECLARE_FIELD(engine::Vec3, temp);                            // declared; not read
    DECLARE_FIELD(bool, isAttacking) = false;                     // a shot is under way: the planty stands
    DECLARE_FIELD(engine::TemplateRef, bullet);                   // the shot template (with enemyBullet)
    DECLARE_FIELD(float, _canAttack) = 0.0f;                      // fire timer: the game time after which a shot may start
    DECLARE_FIELD(float, _fireRate) = 2.0f;                       // seconds from one shot's start to the next
    HealthEvent OnHealtPctChanged;                                // raised with life / _maxLife after every hit
    DECLARE_FIELD(engine::Vec3, damageDir);                       // unit vector toward the last damage source
    DECLARE_FIELD(engine::Ref<engine::Body>, body);               // its own, at set-up; non-kinematic only while pushed
    DECLARE_FIELD(std::vector<engine::TemplateRef>, buffs);       // support items a death may drop (at least 2)
    DECLARE_FIELD(engine::TemplateRef, particle);                 // death effect
    DECLARE_FIELD(bool, _knockbackStatus) = false;                // a knockback is pushing it
    DECLARE_FIELD(engine::Ref<engine::SoundSource>, _audio);      // its own, at set-up
    DECLARE_FIELD(engine::SoundRef, hit);                         // played on every hit
    DECLARE_FIELD(engine::SoundRef, dead);                        // played where it died

    // Damage intake (the message "TakeDamage"): life falls, the health
    // fraction is raised unclamped, the hit sound plays. Death waits for
    // the next status step.
    void TakeDamage(int dmg);
    // The message "TakeDamageLoc": `dir` is the damage source's position;
    // starts a knockback away from it.
    void TakeDamageLoc(engine::Vec3 dir);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

private:
    void FollowMovement();
    void Attack();
    engine::Routine AttackAnim();
    void StatusControl();
    void DeathSequence();
    void DamageDirection(engine::Vec3 lc);
    engine::Routine Knockback();
    void SpawnBuffs();
};

}  // namespace game
