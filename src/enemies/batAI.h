// The first generation of bats: a flyer that follows the player and, once
// within range, charges through the player's position to the point beyond
// it that its last follow frame gave (twice the gap it saw then), biting on
// the way. It also bites whatever player it touches, on every new touch.
// Its bites send "TakeDamage" alone; it answers "TakeDamage" only, as a
// whole number, and has no "TakeDamageLoc".
//
// Every frame in range starts one more AttackCoordinator, each clearing
// isAttacking `_attackRate` seconds after its own start: out of range, the
// bat hangs where it is until the oldest of them ends. A bat within range
// before it ever followed charges toward the world's origin, where its
// stored charge point still lies.
//
// It moves by setting its position (plane steps, no physics), is never
// pushed back, and dies without a sound or a drop.
#pragma once

#include "engine/animation.h"
#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "game/HealthEvent.h"

namespace game {

class SpawnManager;
class GameManager;

class batAI : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<batAI>& c);

    // Fields in declaration order; each is level data and shows in the state dump.
    FIELDS_OF(batAI);
    DECLARE_FIELD(float, _speed) = 5.0f;                   // follow speed, world units per second
    DECLARE_FIELD(float, _attackRange) = 2.0f;             // distance at which it charges
    DECLARE_FIELD(float, _maxLife) = 20.0f;                // life at set-up; divisor of the health fraction
    DECLARE_FIELD(float, life) = 0.0f;                     // current life
    DECLARE_FIELD(float, damage) = 0.0f;                   // declared; a bite always sends 5
    DECLARE_FIELD(int, value) = 0;                         // gold paid at death: 8 to 20, drawn at set-up
    DECLARE_FIELD(engine::Ref<engine::Animator>, anim);    // its own, at set-up
    DECLARE_FIELD(engine::ObjectRef, target);              // the player, at set-up
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawner);     // the level director, at set-up
    DECLARE_FIELD(engine::Ref<GameManager>, gameManager);  // the run state, at set-up
    DECLARE_FIELD(engine::Vec3, offset);                   // added to the player's position, for the range only
    DECLARE_FIELD(engine::Vec3, directionNorm);            // facing: unit vector toward the player
    DECLARE_FIELD(bool, isAttacking) = false;              // an attack cycle runs
    DECLARE_FIELD(float, _canAttack) = 0.0f;               // game time after which the next bite may land
    DECLARE_FIELD(float, _attackRate) = 3.0f;              // seconds of an attack cycle and of the bite cooldown
    DECLARE_FIELD(engine::Vec3, temp);                     // the player's position at the last follow frame
    DECLARE_FIELD(engine::Vec3, direction);                // player minus bat at the last follow frame
    DECLARE_FIELD(engine::ObjectRef, attackPos);           // strike point of the bite (a child)
    DECLARE_FIELD(float, _attackRadius) = 1.0f;            // radius of the bite circle
    DECLARE_FIELD(engine::LayerMask, whatIsPlayer);        // layers the bite circle tests
    HealthEvent OnHealtPctChanged;                         // raised with life / _maxLife after every hit
    DECLARE_FIELD(engine::TemplateRef, particle);          // death effect

    // Damage intake (the message "TakeDamage", as a whole number): life
    // falls and the health fraction is raised unclamped; death waits for
    // the next status step.
    void TakeDamage(int dmg);

    void Start() override;
    void Update() override;
    // Touching the player hurts it, on every new touch.
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    void ChaseStep();
    void Bite();
    void StatusStep();
    engine::Routine AttackCoordinator();
};

}  // namespace game
