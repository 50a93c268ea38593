// The player controller: movement and facing, the animation parameters, the
// attack dispatch with the pistol, shotgun and melee patterns, damage with
// its knockback, the support items, and the end of the run.
#include "player/PlayerMovement.h"

#include <cmath>

#include "economy/SupportItems.h"
#include "economy/UIBuffText.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game/GameManager.h"
#include "game/scene_contract.h"
#include "player/Cooldown.h"

namespace game {

using namespace engine;

namespace {

// The player's maximum life: healing stops there.
constexpr float kMaxLife = 100.0f;
// The speed that the end of every boost restores.
constexpr float kBaseSpeed = 5.0f;
// East and west take the stick directions with |h / v| at or above this.
constexpr float kHorizontalRatio = 0.75f;
// The shotgun's cooldown, its rounds per shot and the spread of its outer bullets.
constexpr float kShotgunCooldown = 0.75f;
constexpr int kShotgunRounds = 3;
constexpr float kShotgunSpread = 30.0f;
// Knockback: the push away from the damage source and how long it lasts.
constexpr float kKnockbackImpulse = 10.0f;
constexpr float kKnockbackTime = 0.15f;
// The dying player hands the run state this many seconds until the main menu.
constexpr float kEndGameDelay = 3.0f;

// Weapon ids.
constexpr int kPistol = 1;
constexpr int kShotgun = 4;

ShotOrigin OriginOf(Facing f, Facing zeroGoes) {
    if (f == Facing::None) f = zeroGoes;
    switch (f) {
        case Facing::West: return kShotWest;
        case Facing::East: return kShotEast;
        case Facing::North: return kShotNorth;
        default: return kShotSouth;
    }
}

}  // namespace

void PlayerMovement::Describe(ClassBuilder<PlayerMovement>& c) {
    c.Name("PlayerMovement");
    c.Field("_speed", &PlayerMovement::_speed);
    c.Field("_life", &PlayerMovement::_life);
    c.Field("_fireRate", &PlayerMovement::_fireRate);
    c.Field("_meleeRate", &PlayerMovement::_meleeRate);
    c.Field("_playerDamage", &PlayerMovement::_playerDamage);
    c.Field("_canFire", &PlayerMovement::_canFire);
    c.Field("_canMelee", &PlayerMovement::_canMelee);
    c.Field("_lastX", &PlayerMovement::_lastX);
    c.Field("_lastY", &PlayerMovement::_lastY);
    c.Field("_canMeleeSync", &PlayerMovement::_canMeleeSync);
    c.Field("_canMove", &PlayerMovement::_canMove);
    c.Field("_heading", &PlayerMovement::_heading);
    c.Field("_lastHeading", &PlayerMovement::_lastHeading);
    c.Field("hasItem", &PlayerMovement::hasItem);
    c.Field("ammo", &PlayerMovement::ammo);
    c.Field("_pistolFXAnimSouth", &PlayerMovement::_pistolFXAnimSouth);
    c.Field("_pistolFXAnimWest", &PlayerMovement::_pistolFXAnimWest);
    c.Field("_pistolFXAnimEast", &PlayerMovement::_pistolFXAnimEast);
    c.Field("_meleeAtkEast", &PlayerMovement::_meleeAtkEast);
    c.Field("_meleeAtkWest", &PlayerMovement::_meleeAtkWest);
    c.Field("_meleeAtkSouth", &PlayerMovement::_meleeAtkSouth);
    c.Field("_meleeAtkNorth", &PlayerMovement::_meleeAtkNorth);
    c.Field("bullet", &PlayerMovement::bullet);
    c.Field("anim", &PlayerMovement::anim);
    c.Field("gameManager", &PlayerMovement::gameManager);
    c.Field("currentLife", &PlayerMovement::currentLife);
    c.Field("axisX", &PlayerMovement::axisX);
    c.Field("axisY", &PlayerMovement::axisY);
    c.Field("weaponPickUp", &PlayerMovement::weaponPickUp);
    c.Field("body", &PlayerMovement::body);
    c.Field("damageDir", &PlayerMovement::damageDir);
    c.Field("damageTaken", &PlayerMovement::damageTaken);
    c.Field("lerpedColor", &PlayerMovement::lerpedColor);
    c.Field("isInvincible", &PlayerMovement::isInvincible);
    c.Field("hitAudio", &PlayerMovement::hitAudio);
    c.Field("pistolAudio", &PlayerMovement::pistolAudio);
    c.Field("shotgunAudio", &PlayerMovement::shotgunAudio);
    c.Field("meleeAudio", &PlayerMovement::meleeAudio);
    c.Field("_audio", &PlayerMovement::_audio);
    c.Field("speedBoosted", &PlayerMovement::speedBoosted);
    c.Field("UIManager", &PlayerMovement::UIManager);
    c.Field("boxAttack", &PlayerMovement::boxAttack);
    c.Operation(kMsgTakeDamage, &PlayerMovement::TakeDamage);
    c.Operation(kMsgTakeDamageLoc, &PlayerMovement::TakeDamageLoc);
    c.Check([](const PlayerMovement& p) -> std::string {
        if (!p.bullet) return "bullet: needs the bullet template";
        if (!p._pistolFXAnimSouth || !p._pistolFXAnimWest || !p._pistolFXAnimEast)
            return "_pistolFXAnim*: needs the three muzzle effect objects";
        if (!p._meleeAtkEast || !p._meleeAtkWest || !p._meleeAtkSouth || !p._meleeAtkNorth)
            return "_meleeAtk*: needs the four melee hit boxes";
        if (!p.boxAttack) return "boxAttack: needs the melee object";
        return "";
    });
}

// --- Lifecycle ---

void PlayerMovement::Awake() {
    log().Line("Anim before:" + std::to_string(hasItem));
    anim = gameObject().GetComponent<Animator>();
}

void PlayerMovement::Start() {
    _audio = gameObject().GetComponent<SoundSource>();
    // Taken only when there: a level without a run state still gets its body.
    if (ObjectRef gm = FindWithTag(kTagGameController)) gameManager = gm->GetComponent<GameManager>();
    body = gameObject().GetComponent<Body>();
}

void PlayerMovement::Update() {
    Movement();
    if (damageTaken) {
        // Blinks between white and red, one second each way.
        lerpedColor = Lerp(Color::White(), Color::Red(), PingPong(static_cast<float>(time()), 1.0f));
        SetTint(lerpedColor);
    }
    Status();
}

// --- Movement and facing ---

void PlayerMovement::Movement() {
    float h = input().GetAxisRaw(kAxisHorizontal);
    float v = input().GetAxisRaw(kAxisVertical);

    // East or west within 53.13 degrees of the horizontal, the boundary
    // included; a stick held only sideways (v = 0) is horizontal too.
    bool horizontal = v == 0.0f ? h != 0.0f : std::fabs(h / v) >= kHorizontalRatio;
    if (horizontal) {
        axisY = 0.0f;
        axisX = h > 0.0f ? 1.0f : -1.0f;
    } else {
        axisX = 0.0f;
        axisY = v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
    }

    if (!_canMove) {
        axisX = axisY = 0.0f;
        h = v = 0.0f;
    }

    // Analog and free in direction: only the facing is snapped.
    GameObject& self = gameObject();
    self.Translate(Vec3{1, 0, 0} * (_speed * deltaTime() * h));
    self.Translate(Vec3{0, 1, 0} * (_speed * deltaTime() * v));

    _heading = Vec3{axisX, axisY, 0};
    _lastHeading = Vec3{_lastX, _lastY, 0};  // the facing up to the previous frame
    UpdateAnimation(_heading);

    if (input().GetButtonDown(kButtonAttack)) Attack();
}

void PlayerMovement::UpdateAnimation(Vec3 direction) {
    if (direction.x != 0.0f || direction.y != 0.0f) {
        _lastX = direction.x;
        _lastY = direction.y;
        SetAnimBool("isWalking", true);
    } else {
        SetAnimBool("isWalking", false);
        SetAnimFloat("lastDirX", _lastX);
        SetAnimFloat("lastDirY", _lastY);
    }
    SetAnimFloat("dirX", direction.x);
    SetAnimFloat("dirY", direction.y);
}

void PlayerMovement::Status() {
    if (currentLife > 0.0f) return;
    log().Line("Player life<0");
    if (gameManager) SendMessage(&gameManager->gameObject(), kMsgEndGame, kEndGameDelay);
    Destroy(&gameObject());
}

// --- Weapons ---

void PlayerMovement::GetItem(int itemID, float damage) {
    hasItem = itemID;
    // With no weapon the animations keep the set they had.
    if (itemID != 0 && anim) anim->SetInteger("hasItem", itemID);
    _playerDamage = damage;
    _canFire = 0.0f;  // a new weapon may fire at once
}

void PlayerMovement::Attack() {
    switch (hasItem) {
        case 1: ShootAndRun(_heading); break;
        case 4: Shoot(_lastHeading); break;
        case 2:
        case 3:
        case 5: MeleeAttack(_lastHeading); break;
        default: break;  // no weapon, or the rifle, which fires from its own frame step
    }
}

bool PlayerMovement::AttackWouldAct(double now) const {
    switch (hasItem) {
        case kPistol: return ammo >= 1 && IsLater(now, _canFire);
        case kShotgun: return ammo >= kShotgunRounds && IsLater(now, _canFire);
        case 2:
        case 3:
        case 5: return IsLater(now, _canMelee) && _canMeleeSync;
        default: return false;
    }
}

void PlayerMovement::ShootAndRun(Vec3 dir) {
    if (hasItem != kPistol || ammo < 1 || !IsLater(time(), _canFire)) return;
    Facing facing = FacingOf(dir);
    if (facing == Facing::None) {
        Shoot(_lastHeading);
        _canFire = static_cast<float>(time() + _fireRate);
        return;
    }
    // Running shots: no hold and no attack animation; north has no muzzle flash.
    switch (facing) {
        case Facing::West:
            _pistolFXAnimWest->SetActive(true);
            StartRoutine(ShootAnimRoutine());
            FireBullet(kShotWest);
            break;
        case Facing::North: FireBullet(kShotNorth); break;
        case Facing::South:
            _pistolFXAnimSouth->SetActive(true);
            FireBullet(kShotSouth);
            StartRoutine(ShootAnimRoutine());
            break;
        default:
            _pistolFXAnimEast->SetActive(true);
            FireBullet(kShotEast);
            StartRoutine(ShootAnimRoutine());
            break;
    }
    ammo -= 1;
    gameManager->GetPlayerAmmo();
    PlayOnce(pistolAudio);
    _canFire = static_cast<float>(time() + _fireRate);
}

void PlayerMovement::Shoot(Vec3 lastDir) {
    Facing facing = FacingOf(lastDir);
    if (hasItem == kPistol) {
        // The standing shot; its caller sets the cooldown. Before any stick
        // input it goes south.
        if (ammo < 1 || !IsLater(time(), _canFire)) return;
        PlayOnce(pistolAudio);
        SetAnimBool("isAttacking", true);
        FireBullet(OriginOf(facing, Facing::South));
        StartRoutine(ShootAnimRoutine());
        ammo -= 1;
        gameManager->GetPlayerAmmo();
        return;
    }
    if (hasItem != kShotgun || ammo < kShotgunRounds || !IsLater(time(), _canFire)) return;
    PlayOnce(shotgunAudio);
    SetAnimBool("isAttacking", true);
    // Before any stick input the shotgun fires north. The outer bullets
    // turn by the spread, the first of them toward the higher angle.
    ShotOrigin origin = OriginOf(facing, Facing::North);
    float turn = facing == Facing::South ? -kShotgunSpread : kShotgunSpread;
    FireBullet(origin);
    FireBullet(origin, turn);
    FireBullet(origin, -turn);
    StartRoutine(ShootAnimRoutine());
    _canMove = false;
    ammo -= kShotgunRounds;
    gameManager->GetPlayerAmmo();
    _canFire = static_cast<float>(time() + kShotgunCooldown);
}

void PlayerMovement::MeleeAttack(Vec3 lastDir) {
    if (!IsLater(time(), _canMelee) || !_canMeleeSync) return;
    PlayOnce(meleeAudio);
    SetAnimBool("isAttacking", true);
    SetAnimBool("isWalking", false);
    _canMove = false;
    boxAttack->SetActive(true);
    switch (FacingOf(lastDir)) {
        case Facing::West: _meleeAtkWest->SetActive(true); break;
        case Facing::East: _meleeAtkEast->SetActive(true); break;
        case Facing::North: _meleeAtkNorth->SetActive(true); break;
        default: _meleeAtkSouth->SetActive(true); break;  // south, and before any stick input
    }
    _canMeleeSync = false;
    StartRoutine(MeleeAttackRoutine());
    _canMelee = static_cast<float>(time() + _meleeRate);
}

Routine PlayerMovement::ShootAnimRoutine() {
    co_await WaitForSeconds(_fireRate);
    _pistolFXAnimSouth->SetActive(false);
    _pistolFXAnimWest->SetActive(false);
    _pistolFXAnimEast->SetActive(false);
    SetAnimBool("isAttacking", false);
    _canMove = true;
}

Routine PlayerMovement::MeleeAttackRoutine() {
    co_await WaitForSeconds(_meleeRate);
    _meleeAtkEast->SetActive(false);
    _meleeAtkWest->SetActive(false);
    _meleeAtkSouth->SetActive(false);
    _meleeAtkNorth->SetActive(false);
    boxAttack->SetActive(false);
    _canMeleeSync = true;
    SetAnimBool("isAttacking", false);
    _canMove = true;
}

void PlayerMovement::FireBullet(const ShotOrigin& origin, float turn) {
    Instantiate(bullet.object, gameObject().position() + origin.offset, origin.rotation + turn);
}

// --- Damage received ---

void PlayerMovement::TakeDamage(float damage) {
    if (!isInvincible) currentLife -= damage;
    // The carried life and the health bar follow, and the hit is heard,
    // also while invincible.
    gameManager->GetPlayerLife();
    PlayOnce(hitAudio);
}

void PlayerMovement::TakeDamageLoc(Vec3 loc) {
    DamageDirection(loc);
    StartRoutine(Knockback());
}

void PlayerMovement::DamageDirection(Vec3 lc) { damageDir = Normalized(lc - gameObject().position()); }

Routine PlayerMovement::Knockback() {
    damageTaken = true;
    isInvincible = true;
    body->AddImpulse(Vec2{damageDir.x * -kKnockbackImpulse, damageDir.y * -kKnockbackImpulse});
    co_await WaitForSeconds(kKnockbackTime);
    // The first knockback to end stops the push, the invincibility and the
    // blinking for all that overlap it.
    body->SetVelocity(Vec2{0, 0});
    isInvincible = false;
    damageTaken = false;
    SetTint(Color::White());
}

// --- Support items and boosts ---

void PlayerMovement::OnTriggerEnter(const Contact& other) {
    if (!other.CompareTag(kTagBuff)) return;
    if (SupportItems* item = other.other->GetComponent<SupportItems>()) UseSupportItem(*item);
}

void PlayerMovement::UseSupportItem(SupportItems& item) {
    if (item.supItemID == 1) {
        ShowBuffText("+Life");
        log().Line("Heal item");
        currentLife += item.healValue;
        log().Line("Heal item life:" + FormatFloat(currentLife));
        if (currentLife > kMaxLife) currentLife = kMaxLife;
        gameManager->GetPlayerLife();
        item.DestroyCommand();
    } else if (item.supItemID == 2) {
        ShowBuffText("Speed Boost");
        // A boost taken during another starts over from the base speed.
        if (speedBoosted) {
            StopRoutine(speedBoost_);
            _speed = kBaseSpeed;
            speedBoosted = false;
        }
        speedBoost_ = StartRoutine(SpeedBoostRoutine(item.speedBoostValue, item.boostTime));
        item.DestroyCommand();
    }
    // Any other id: the item stays where it lies.
}

Routine PlayerMovement::SpeedBoostRoutine(float boostRate, float boostTime) {
    speedBoosted = true;
    _speed = _speed * boostRate;
    co_await WaitForSeconds(boostTime);
    _speed = kBaseSpeed;
    speedBoosted = false;
}

void PlayerMovement::ShowBuffText(const std::string& text) {
    Ref<UIBuffText> notice(UIManager->GetComponent<UIBuffText>());
    notice->SetBuffText(text);
    notice->StartBuffText();
}

// --- Small helpers ---

// The animation parameters; an object without an animator shows none.
void PlayerMovement::SetAnimBool(const char* name, bool value) {
    if (Animator* a = anim.get()) a->SetBool(name, value);
}

void PlayerMovement::SetAnimFloat(const char* name, float value) {
    if (Animator* a = anim.get()) a->SetFloat(name, value);
}

void PlayerMovement::PlayOnce(const SoundRef& clip) { _audio->PlayOneShot(clip); }

void PlayerMovement::SetTint(const Color& color) {
    if (Sprite* sprite = gameObject().GetComponent<Sprite>()) sprite->color = color;
}

}  // namespace game
