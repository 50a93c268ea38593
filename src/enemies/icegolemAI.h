// The ice golem: the zombie's heavier twin. It walks at the player, stands
// still for the whole of its attack and strikes at one of its strike points
// (by facing) for 15. Hits do not push it or stop it: each only flashes it
// red for 0.2 s. It leaves its body to the physics (no velocity reset, no
// stop when it bumps another monster). On death it reports to the level
// director, pays its gold through the run state's IncreaseGold, may drop a
// support item and leaves its death effect.
//
// Its frame: the chase step, then the status step (death only).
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

class icegolemAI : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<icegolemAI>& c);

    // Fields in declaration order; each is level data and shows in the state dump.
    FIELDS_OF(icegolemAI);
    DECLARE_FIELD(float, _maxLife) = 250.0f;                      // life at set-up; divisor of the health fraction
    DECLARE_FIELD(float, life) = 0.0f;                            // current life; _maxLife at set-up
    DECLARE_FIELD(float, _speed) = 0.0f;                          // chase speed, world units per second
    DECLARE_FIELD(float, _followRange) = 0.0f;                    // reach: the chase stops within it of the player
    DECLARE_FIELD(float, _attackRange) = 0.0f;                    // radius of the strike circle
    DECLARE_FIELD(engine::Ref<engine::Animator>, anim);           // its own, at set-up
    DECLARE_FIELD(engine::ObjectRef, target);                     // the player, at set-up
    DECLARE_FIELD(int, value) = 0;                                // gold paid on death: 8 to 20, drawn at set-up
    DECLARE_FIELD(float, attackRate) = 0.0f;                      // seconds that one attack lasts, standing
    DECLARE_FIELD(bool, canAttack) = true;                        // a new attack may start
    DECLARE_FIELD(engine::Vec3, direction);                       // unit vector toward the player, every frame
    DECLARE_FIELD(engine::LayerMask, whatIsPlayer);               // layers the strike circle tests
    DECLARE_FIELD(std::vector<engine::ObjectRef>, attackPos);     // strike points, by the index the animation passes
    DECLARE_FIELD(bool, canMove) = false;                         // the chase may move it; true at set-up
    HealthEvent OnHealtPctChanged;                                // raised with life / _maxLife after every hit
    DECLARE_FIELD(std::vector<engine::TemplateRef>, buffs);       // support items a death may drop (at least 2)
    DECLARE_FIELD(engine::Ref<engine::Body>, body);               // declared; the golem never takes its body
    DECLARE_FIELD(engine::Vec3, damageDir);                       // declared; a hit does not push the golem
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawner);            // the level director, at set-up
    DECLARE_FIELD(engine::Ref<GameManager>, gameManager);         // the run state, at set-up
    DECLARE_FIELD(engine::TemplateRef, particle);                 // death effect
    DECLARE_FIELD(engine::Ref<engine::SoundSource>, _audio);      // its own, at set-up
    DECLARE_FIELD(engine::SoundRef, hit);                         // played on every hit
    DECLARE_FIELD(engine::SoundRef, dead);                        // played where it died

    // Damage intake (the message "TakeDamage"): life falls, the health
    // fraction is raised unclamped, the red flash starts, the hit sound
    // plays. Death waits for the next status step.
    void TakeDamage(int dmg);
    // The message "TakeDamageLoc": answered, with no effect (no knockback).
    void TakeDamageLoc(engine::Vec3 dir);
    // The blow, called by the attack animation with the index of the strike
    // point (0 east, 1 west, 2 north, 3 south in the game's clips): strikes
    // the first player collider within `_attackRange` of attackPos[direction]
    // for 15.
    void GiveDamage(int direction);

    void Start() override;
    void Update() override;

private:
    void FollowMovement();
    void StatusControl();
    void DeathSequence();
    engine::Routine AttackRoutine();
    engine::Routine DamageTakenIndicator();
    void SpawnBuffs();
};

}  // namespace game
