// The slime: the basic ground monster, a melee chaser. It walks straight
// at the player, stops within reach and attacks at most once a second (its
// attack animation lands the blow through GiveDamage), is pushed back and
// flashes red when hit, and on death reports to the level director, pays
// its gold into the run state, may drop a support item and leaves a splash.
//
// Its frame: the chase step, then the status step (death, and the velocity
// reset that keeps contacts from leaving it drifting).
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

class EnemyAI : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<EnemyAI>& c);

    // Fields in declaration order; each is level data and shows in the state dump.
    FIELDS_OF(EnemyAI);
    DECLARE_FIELD(float, _speed) = 3.0f;                          // chase speed, world units per second
    DECLARE_FIELD(float, _attackRange) = 1.25f;                   // reach, and the radius of the strike circle
    DECLARE_FIELD(float, _maxLife) = 50.0f;                       // life at set-up; divisor of the health fraction
    DECLARE_FIELD(float, _followRange) = 0.0f;                    // declared; the slime does not read it
    DECLARE_FIELD(float, life) = 0.0f;                            // current life; _maxLife at set-up
    DECLARE_FIELD(engine::ObjectRef, attackPos);                  // strike point (a child): centre of the strike circle
    DECLARE_FIELD(float, damage) = 0.0f;                          // declared; a strike always deals 10
    DECLARE_FIELD(engine::LayerMask, whatIsPlayer);               // layers the strike circle tests
    DECLARE_FIELD(engine::Ref<engine::Animator>, anim);           // its own, at set-up
    DECLARE_FIELD(engine::ObjectRef, target);                     // the player, at set-up
    DECLARE_FIELD(engine::Vec3, offset);                          // added to the player's position, for the reach only
    DECLARE_FIELD(engine::Vec3, direction);                       // unit vector toward the player, every frame
    DECLARE_FIELD(bool, _canAttack) = true;                       // a new attack may start
    DECLARE_FIELD(engine::Ref<engine::Body>, body);               // its own, at set-up
    DECLARE_FIELD(bool, _knockbackStatus) = false;                // a knockback is pushing it
    DECLARE_FIELD(bool, _isAttacked) = false;                     // declared; never read or written
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawner);            // the level director, at set-up
    DECLARE_FIELD(int, value) = 0;                                // gold paid on death: 8 to 20, drawn at set-up
    DECLARE_FIELD(engine::Ref<GameManager>, gameManager);         // the run state, at set-up
    DECLARE_FIELD(bool, animCheck) = false;                       // declared; never read or written
    HealthEvent OnHealtPctChanged;                                // raised with life / _maxLife after every hit
    DECLARE_FIELD(engine::Vec3, damageDir);                       // unit vector toward the last damage source
    DECLARE_FIELD(engine::TemplateRef, splash);                   // death effect
    DECLARE_FIELD(std::vector<engine::TemplateRef>, buffs);       // support items a death may drop (at least 2)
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
    // The blow, called by the attack animation: strikes the first player
    // collider within reach of the strike point for 10.
    void GiveDamage();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

private:
    void FollowMovement();
    void StatusControl();
    void DeathSequence();
    engine::Routine AttackRoutine();
    void DamageDirection(engine::Vec3 lc);
    engine::Routine Knockback();
    void SpawnBuffs();
};

}  // namespace game
