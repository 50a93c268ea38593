// The player controller: reads the on-screen joystick, moves the player,
// snaps the facing to one of four directions, feeds the animation state
// machine, dispatches attacks, takes damage with a knockback and a short
// invincibility, picks up support items, and ends the run when the life is
// used up.
#pragma once

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "player/Facing.h"

namespace game {

class GameManager;
class SupportItems;

class PlayerMovement : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<PlayerMovement>& c);

    // Fields in declaration order.
    float _speed = 5.0f;
    float _life = 100.0f;
    float _fireRate = 0.3f;
    float _meleeRate = 0.5f;
    float _playerDamage = 0.0f;
    float _canFire = 0.0f;
    float _canMelee = 0.0f;
    float _lastX = 0.0f;
    float _lastY = 0.0f;
    bool _canMeleeSync = true;
    bool _canMove = true;
    engine::Vec3 _heading;
    engine::Vec3 _lastHeading;
    int hasItem = 0;
    int ammo = 0;
    engine::ObjectRef _pistolFXAnimSouth;
    engine::ObjectRef _pistolFXAnimWest;
    engine::ObjectRef _pistolFXAnimEast;
    engine::ObjectRef _meleeAtkEast;
    engine::ObjectRef _meleeAtkWest;
    engine::ObjectRef _meleeAtkSouth;
    engine::ObjectRef _meleeAtkNorth;
    engine::TemplateRef bullet;
    engine::Ref<engine::Animator> anim;
    engine::Ref<GameManager> gameManager;
    float currentLife = 0.0f;
    float axisX = 0.0f;
    float axisY = 0.0f;
    bool weaponPickUp = true;
    engine::Ref<engine::Body> body;
    engine::Vec3 damageDir;
    bool damageTaken = false;
    engine::Color lerpedColor = engine::Color::White();
    bool isInvincible = false;
    engine::SoundRef hitAudio;
    engine::SoundRef pistolAudio;
    engine::SoundRef shotgunAudio;
    engine::SoundRef meleeAudio;
    engine::Ref<engine::SoundSource> _audio;
    bool speedBoosted = false;
    engine::ObjectRef UIManager;
    engine::ObjectRef boxAttack;

    // The damage of the current weapon, read by bullets and hit boxes.
    float PlayerDamage() const { return _playerDamage; }
    void SetPlayerDamage(float d) { _playerDamage = d; }

    // Weapons.
    void GetItem(int itemID, float damage);
    void Attack();
    void ShootAndRun(engine::Vec3 dir);
    void Shoot(engine::Vec3 lastDir);
    void MeleeAttack(engine::Vec3 lastDir);

    // Damage received (the messages "TakeDamage" and "TakeDamageLoc").
    void TakeDamage(float damage);
    void TakeDamageLoc(engine::Vec3 loc);
    void DamageDirection(engine::Vec3 lc);

    // Frame steps.
    void Movement();
    void UpdateAnimation(engine::Vec3 direction);
    void Status();

    engine::Routine ShootAnimRoutine();
    engine::Routine MeleeAttackRoutine();
    engine::Routine Knockback();
    engine::Routine SpeedBoostRoutine(float boostRate, float boostTime);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(const engine::Contact& other) override;

private:
    // A copy of `bullet` at the player's position plus the origin's offset.
    void FireBullet(const ShotOrigin& origin, float turn = 0.0f);
    void PlayOnce(const engine::SoundRef& clip);
    void SetAnimBool(const char* name, bool value);
    void SetAnimFloat(const char* name, float value);
    void SetTint(const engine::Color& color);
    // The support items: healing, speed boost, anything else left alone.
    void UseSupportItem(SupportItems& item);
    void ShowBuffText(const std::string& text);

    engine::RoutineId speedBoost_ = 0;  // the running boost, cancelled by a new one
};

}  // namespace game
