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

    // Fields in declaration order. "Level data" marks what the level's author sets.
    float _speed = 5.0f;       // level data: units per second; a boost multiplies it, its end sets 5
    float _life = 100.0f;      // level data; unused in play (the life in play is currentLife)
    float _fireRate = 0.3f;    // level data: pistol cooldown and shot routine, seconds
    float _meleeRate = 0.5f;   // level data: melee cooldown and strike routine, seconds
    float _playerDamage = 0.0f;  // damage of the weapon in hand (PlayerDamage)
    float _canFire = 0.0f;     // game time after which the next pistol or shotgun shot is allowed
    float _canMelee = 0.0f;    // game time after which the next melee strike is allowed
    float _lastX = 0.0f;       // the last non-zero facing, x
    float _lastY = 0.0f;       // the last non-zero facing, y
    bool _canMeleeSync = true; // false while a strike is in progress
    bool _canMove = true;      // false while an attack holds the player in place
    engine::Vec3 _heading;     // this frame's snapped facing, zero without input
    engine::Vec3 _lastHeading; // the last non-zero facing up to the previous frame; zero until the first input
    int hasItem = 0;           // weapon id: 0 none, 1 pistol, 2, 3, 5 melee, 4 shotgun, 6 rifle
    int ammo = 0;              // rounds carried
    engine::ObjectRef _pistolFXAnimSouth;  // level data: muzzle flashes (children, inactive)
    engine::ObjectRef _pistolFXAnimWest;
    engine::ObjectRef _pistolFXAnimEast;
    engine::ObjectRef _meleeAtkEast;       // level data: melee hit boxes (children, inactive)
    engine::ObjectRef _meleeAtkWest;
    engine::ObjectRef _meleeAtkSouth;
    engine::ObjectRef _meleeAtkNorth;
    engine::TemplateRef bullet;            // level data: the pistol's and shotgun's bullet
    engine::Ref<engine::Animator> anim;    // its own, taken when created
    engine::Ref<GameManager> gameManager;  // the run state, found by the tag "GameController" when first run
    float currentLife = 0.0f;  // the life in play, handed over by the run state; 0 or less ends the run
    float axisX = 0.0f;        // snapped stick: -1, 0 or 1; at most one of the two is non-zero
    float axisY = 0.0f;
    bool weaponPickUp = true;  // unused in play
    engine::Ref<engine::Body> body;  // its own dynamic body, taken when first run; the knockback pushes it
    engine::Vec3 damageDir;    // unit vector toward the last damage source (zero when it stood on the player)
    bool damageTaken = false;  // true during a knockback: the sprite blinks
    engine::Color lerpedColor = engine::Color::White();  // the current tint
    bool isInvincible = false; // true during a knockback: damage costs no life
    engine::SoundRef hitAudio;     // level data: sound clips
    engine::SoundRef pistolAudio;
    engine::SoundRef shotgunAudio;
    engine::SoundRef meleeAudio;
    engine::Ref<engine::SoundSource> _audio;  // its own, taken when first run
    bool speedBoosted = false; // true while a speed boost runs
    engine::ObjectRef UIManager;  // level data: the HUD object that carries the buff notice
    engine::ObjectRef boxAttack;  // level data: the melee object shown with every strike

    // The damage of the current weapon, read by bullets and hit boxes.
    float PlayerDamage() const { return _playerDamage; }
    void SetPlayerDamage(float d) { _playerDamage = d; }

    // --- Weapons ---
    // Equips weapon `itemID` with `damage` per hit (0: no weapon); a shot may follow at once.
    void GetItem(int itemID, float damage);
    // The attack of the weapon in hand, on a press of "Attack" (the rifle fires by itself).
    void Attack();
    // Whether a press of "Attack" at game time `now` would strike or fire:
    // the checks of the weapon that Attack() dispatches to, as they stand.
    // The rifle fires while the button is held, so a press adds nothing to
    // it. Read by the input's attack repeat (app/attack_repeat.h).
    bool AttackWouldAct(double now) const;
    // The pistol: a running shot along `dir` (this frame's facing), or the
    // standing shot along the last facing when `dir` is zero.
    void ShootAndRun(engine::Vec3 dir);
    // The standing pistol shot and the shotgun, along `lastDir`.
    void Shoot(engine::Vec3 lastDir);
    // A melee strike on the side of `lastDir`.
    void MeleeAttack(engine::Vec3 lastDir);

    // --- Damage received: the messages "TakeDamage" and "TakeDamageLoc" ---
    // Costs `damage` life unless invincible; always plays the hit sound.
    void TakeDamage(float damage);
    // Pushes the player away from `loc` and opens a short invincibility.
    void TakeDamageLoc(engine::Vec3 loc);
    void DamageDirection(engine::Vec3 lc);

    // --- Frame steps, in this order: Movement, the damage tint, Status ---
    void Movement();
    void UpdateAnimation(engine::Vec3 direction);
    // A life of 0 or less ends the run ("EndGame" to the run state) and removes the player.
    void Status();

    // Timed routines: the end of a shot, of a strike, of a knockback (0.15 s), of a boost.
    engine::Routine ShootAnimRoutine();
    engine::Routine MeleeAttackRoutine();
    engine::Routine Knockback();
    engine::Routine SpeedBoostRoutine(float boostRate, float boostTime);

    void Awake() override;
    void Start() override;
    void Update() override;
    // Support items (tag "Buff") are taken on contact.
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
