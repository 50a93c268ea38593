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

    // Fields in declaration order.
    float _speed = 3.0f;                    // chase speed, world units per second
    float _attackRange = 1.25f;             // reach, and the radius of the strike circle
    float _maxLife = 50.0f;                 // life at set-up; divisor of the health fraction
    float _followRange = 0.0f;              // declared; the slime does not read it
    float life = 0.0f;                      // current life; _maxLife at set-up
    engine::ObjectRef attackPos;            // strike point (a child): centre of the strike circle
    float damage = 0.0f;                    // declared; a strike always deals 10
    engine::LayerMask whatIsPlayer;         // layers the strike circle tests
    engine::Ref<engine::Animator> anim;     // its own, at set-up
    engine::ObjectRef target;               // the player, at set-up
    engine::Vec3 offset;                    // added to the player's position for the reach test only
    engine::Vec3 direction;                 // unit vector toward the player, every frame
    bool _canAttack = true;                 // a new attack may start
    engine::Ref<engine::Body> body;         // its own, at set-up
    bool _knockbackStatus = false;          // a knockback is pushing it
    bool _isAttacked = false;               // declared; never read or written
    engine::Ref<SpawnManager> spawner;      // the level director, at set-up
    int value = 0;                          // gold paid on death: 8 to 20, drawn at set-up
    engine::Ref<GameManager> gameManager;   // the run state, at set-up
    bool animCheck = false;                 // declared; never read or written
    HealthEvent OnHealtPctChanged;          // raised with life / _maxLife after every hit
    engine::Vec3 damageDir;                 // unit vector toward the last damage source
    engine::TemplateRef splash;             // death effect
    std::vector<engine::TemplateRef> buffs; // support items a death may drop (at least 2)
    engine::Ref<engine::SoundSource> _audio;// its own, at set-up
    engine::SoundRef hit;                   // played on every hit
    engine::SoundRef dead;                  // played where it died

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
