// The shroom: a mushroom that walks up to the player and, within reach,
// stamps: its attack animation opens a crack in the ground where the player
// stands (less `attackOffset`), and the crack does the damage. One attack
// lasts `attackRate` seconds, standing; while the player stays in reach the
// next follows at once. Hits push it back and tint it red; on death it
// reports to the level director, pays its gold through the run state's
// IncreaseGold, may drop a support item and leaves its splash.
//
// When it starts, it writes the crack's damage (10) into its crack template.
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

class shroom01AI : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<shroom01AI>& c);

    // Fields in declaration order; each is level data and shows in the state
    // dump. The shroom's numbers have no defaults: the level data gives them.
    FIELDS_OF(shroom01AI);
    DECLARE_FIELD(float, _maxLife) = 0.0f;                        // life at set-up; divisor of the health fraction
    DECLARE_FIELD(float, life) = 0.0f;                            // current life; _maxLife at set-up
    DECLARE_FIELD(float, _speed) = 0.0f;                          // chase speed, world units per second
    DECLARE_FIELD(float, attackRate) = 0.0f;                      // seconds that one attack lasts, standing
    DECLARE_FIELD(float, attackRange) = 0.0f;                     // reach: within it the shroom attacks
    DECLARE_FIELD(bool, isAttacking) = false;                     // an attack is under way: it neither walks nor starts another
    DECLARE_FIELD(engine::TemplateRef, crack);                    // the crack (with ShroomCrack)
    DECLARE_FIELD(engine::Vec3, directionNorm);                   // unit vector toward the player, every frame
    DECLARE_FIELD(engine::Vec3, damageDir);                       // unit vector toward the last damage source
    DECLARE_FIELD(engine::ObjectRef, target);                     // the player, at set-up
    DECLARE_FIELD(engine::Ref<engine::Animator>, anim);           // its own, at set-up
    DECLARE_FIELD(engine::Ref<engine::Body>, body);               // its own, at set-up
    DECLARE_FIELD(bool, _knockbackStatus) = false;                // a knockback is pushing it
    DECLARE_FIELD(std::vector<engine::TemplateRef>, buffs);       // support items a death may drop (at least 2)
    DECLARE_FIELD(engine::Ref<SpawnManager>, spawner);            // the level director, at set-up
    DECLARE_FIELD(engine::Ref<GameManager>, gameManager);         // the run state, at set-up
    DECLARE_FIELD(engine::Vec3, attackOffset);                    // subtracted from the player's position to place the crack
    DECLARE_FIELD(int, value) = 0;                                // gold paid on death: 8 to 20, drawn at set-up
    DECLARE_FIELD(engine::TemplateRef, splash);                   // death effect
    DECLARE_FIELD(engine::Ref<engine::SoundSource>, _audio);      // its own, at set-up
    DECLARE_FIELD(engine::SoundRef, hit);                         // played on every hit
    DECLARE_FIELD(engine::SoundRef, dead);                        // played where it died
    HealthEvent OnHealtPctChanged;                                // raised with life / _maxLife after every hit

    // Damage intake (the message "TakeDamage"): life falls, the health
    // fraction is raised unclamped, the hit sound plays. Death waits for
    // the next status step.
    void TakeDamage(int dmg);
    // The message "TakeDamageLoc": `dir` is the damage source's position;
    // starts a knockback away from it.
    void TakeDamageLoc(engine::Vec3 dir);
    // Called by the attack animation at the stamp: opens the crack where the
    // player is now, less `attackOffset`, unturned. Without a player, nothing.
    void Attack();
    // Called by the attack animation at its end: the animation goes back to
    // walking; the attack itself runs on until `attackRate` is over.
    void ChangeAttackAnim();

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Contact& contact) override;

private:
    void Movement();
    engine::Routine AttackSequence();
    void StatusControl();
    void DeathSequence();
    void DamageDirection(engine::Vec3 lc);
    engine::Routine Knockback();
    void SpawnBuffs();
};

}  // namespace game
