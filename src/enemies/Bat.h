// The second generation of bats: a flyer that follows the player and, once
// within range, charges through the player to the player's position
// reflected to the far side (2P − B, taken when the cycle starts), biting
// on the way, and waits there until the cycle's `_attackRate` seconds are
// over. The end of a cycle also clears the bite cooldown, so the first bite
// of the next cycle is never held back.
//
// Here `offset` is the half-size of the box around the charge point that
// counts as arrived. A bat within range before its first follow frame has
// no locked player yet: it takes the charge point from `target`.
//
// It moves by setting its position (plane steps, no physics) and is never
// pushed back; the constructor sets no level-data defaults: every value
// comes from the template.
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

class Bat : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Bat>& c);

    // Fields in declaration order; each is level data and shows in the state dump.
    FIELDS_OF(Bat);
    DECLARE_FIELD(float, _maxLife) = 0.0f;                    // life at set-up; divisor of the health fraction
    DECLARE_FIELD(float, life) = 0.0f;                        // current life
    DECLARE_FIELD(float, _damage) = 0.0f;                     // declared; a bite always sends 5
    DECLARE_FIELD(float, _speed) = 0.0f;                      // follow speed, world units per second
    DECLARE_FIELD(float, _attackSpeed) = 0.0f;                // charge speed, world units per second
    DECLARE_FIELD(float, _attackRate) = 0.0f;                 // seconds of an attack cycle and of the bite cooldown
    DECLARE_FIELD(float, _attackRange) = 0.0f;                // distance at which it charges
    DECLARE_FIELD(engine::ObjectRef, target);                 // the player, at set-up
    DECLARE_FIELD(engine::ObjectRef, lockedLoc);              // the player, copied from target on every follow frame
    DECLARE_FIELD(bool, isAttacking) = false;                 // an attack cycle runs
    DECLARE_FIELD(engine::Vec2, chargeLoc);                   // the charge point of the current cycle
    DECLARE_FIELD(bool, isAttackDone) = false;                // the charge point was reached in this cycle
    DECLARE_FIELD(engine::Vec3, offset);                      // half-size (x, y) of the arrival box
    DECLARE_FIELD(std::vector<engine::TemplateRef>, buffs);   // support items a death may drop (at least 2)
    DECLARE_FIELD(engine::Ref<engine::Body>, body);           // its own, at set-up
    HealthEvent OnHealtPctChanged;                            // raised with life / _maxLife after every hit
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawner);        // the level director, at set-up
    DECLARE_FIELD(engine::TemplateRef, particle);             // death effect
    DECLARE_FIELD(engine::Ref<engine::SoundSource>, _audio);  // its own, at set-up
    DECLARE_FIELD(engine::SoundRef, dead);                    // played where it died
    DECLARE_FIELD(engine::Ref<engine::Animator>, anim);       // its own, at set-up
    DECLARE_FIELD(engine::Vec3, directionNorm);               // facing: unit vector toward the player
    DECLARE_FIELD(engine::ObjectRef, attackPos);              // strike point of the bite (a child)
    DECLARE_FIELD(float, _attackRadius) = 0.0f;               // radius of the bite circle
    DECLARE_FIELD(engine::LayerMask, whatIsPlayer);           // layers the bite circle tests
    DECLARE_FIELD(float, _canAttack) = 0.0f;                  // game time after which the next bite may land
    DECLARE_FIELD(int, value) = 0;                            // gold paid at death: 6 to 15, drawn at set-up
    DECLARE_FIELD(engine::Ref<GameManager>, gameManager);     // the run state, at set-up

    // Damage intake (the message "TakeDamage"): life falls and the health
    // fraction is raised unclamped; death waits for the next status step.
    void TakeDamage(float dmg);
    // The message "TakeDamageLoc": a bat is not pushed back, so nothing.
    void TakeDamageLoc(engine::Vec3 dir);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

private:
    void ChaseStep();
    void ChargeStep();
    void FindChargeLoc();
    engine::Routine AttackSequence();
    void Bite();
    void StatusStep();
    void SpawnBuffs();
};

}  // namespace game
