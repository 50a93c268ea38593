// The third generation of bats: a flyer that follows the player and, once
// within range, starts an attack cycle of `_attackRate` seconds in which it
// charges at speed 6 toward the charge point of its last follow frame: the
// player's position reflected to the far side (2P − B), pushed one more
// unit outward on each axis. Out of range during the cycle it hangs where
// it is. A bat within range before it ever followed charges toward the
// world's origin, where its stored charge point still lies.
//
// It writes a line on every chase step (" is following" or " is in attack
// range" after its name) and at both ends of a cycle ("isattacking true",
// "isattacking false"). It stops chasing once the run has ended, records
// where each hit came from but is never pushed back, and moves by setting
// its position (plane steps, no physics).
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

class BatAINew : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<BatAINew>& c);

    // Fields in declaration order; each is level data and shows in the state dump.
    FIELDS_OF(BatAINew);
    DECLARE_FIELD(float, _speed) = 0.0f;                      // follow speed, world units per second
    DECLARE_FIELD(float, _attackRange) = 0.0f;                // distance at which it attacks
    DECLARE_FIELD(float, _maxLife) = 0.0f;                    // life at set-up; divisor of the health fraction
    DECLARE_FIELD(float, life) = 0.0f;                        // current life
    DECLARE_FIELD(float, damage) = 0.0f;                      // declared; a bite always sends 5
    DECLARE_FIELD(int, value) = 0;                            // gold paid at death: 8 to 20, drawn at set-up
    DECLARE_FIELD(engine::Ref<engine::Animator>, anim);       // its own, at set-up
    DECLARE_FIELD(engine::ObjectRef, target);                 // the player, at set-up
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawner);        // the level director, at set-up
    DECLARE_FIELD(engine::Ref<GameManager>, gameManager);     // the run state, at set-up
    DECLARE_FIELD(engine::Vec3, offset);                      // added to the player's position, for the range only
    DECLARE_FIELD(engine::Vec3, directionNorm);               // facing: unit vector toward the player
    DECLARE_FIELD(engine::Vec3, direction);                   // player minus bat at the last follow frame
    HealthEvent OnHealtPctChanged;                            // raised with life / _maxLife after every hit
    DECLARE_FIELD(engine::Vec3, temp);                        // the player's position at the last follow frame
    DECLARE_FIELD(engine::Vec3, line);                        // bat to player then, one unit longer per axis (z stays 0)
    DECLARE_FIELD(engine::Vec3, atkPos);                      // the charge point
    DECLARE_FIELD(engine::ObjectRef, attackPos);              // strike point of the bite (a child)
    DECLARE_FIELD(float, _attackRadius) = 1.0f;               // radius of the bite circle
    DECLARE_FIELD(engine::LayerMask, whatIsPlayer);           // layers the bite circle tests
    DECLARE_FIELD(float, _canAttack) = 0.0f;                  // game time after which the next bite may land
    DECLARE_FIELD(float, _attackRate) = 3.0f;                 // seconds of an attack cycle and of the bite cooldown
    DECLARE_FIELD(bool, isAttacking) = false;                 // an attack cycle runs
    DECLARE_FIELD(engine::Vec3, damageDir);                   // unit vector toward the last damage source
    DECLARE_FIELD(engine::Ref<engine::Body>, body);           // its own, at set-up
    DECLARE_FIELD(std::vector<engine::TemplateRef>, buffs);   // support items a death may drop (at least 2)
    DECLARE_FIELD(engine::TemplateRef, particle);             // death effect
    DECLARE_FIELD(engine::Ref<engine::SoundSource>, _audio);  // its own, at set-up
    DECLARE_FIELD(engine::SoundRef, dead);                    // played where it died

    // Damage intake (the message "TakeDamage"): life falls and the health
    // fraction is raised unclamped; death waits for the next status step.
    void TakeDamage(float dmg);
    // The message "TakeDamageLoc": records where the hit came from.
    void TakeDamageLoc(engine::Vec3 dir);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

private:
    void ChaseStep();
    engine::Routine AttackRoutine();
    void Bite();
    void DamageDirection(engine::Vec3 lc);
    void StatusStep();
    void SpawnBuffs();
};

}  // namespace game
