// Being written: the player controller. Only the field table and GetItem
// are here so far.
#include "player/PlayerMovement.h"

#include "game/GameManager.h"

namespace game {

using namespace engine;

void PlayerMovement::Describe(ClassBuilder<PlayerMovement>& c) {
    c.Name("PlayerMovement");
    c.Field("_speed", &PlayerMovement::_speed);
    c.Field("_life", &PlayerMovement::_life);
    c.Field("_fireRate", &PlayerMovement::_fireRate);
    c.Field("_meleeRate", &PlayerMovement::_meleeRate);
    c.Field("_playerDamage", &PlayerMovement::_playerDamage);
    c.Field("hasItem", &PlayerMovement::hasItem);
    c.Field("ammo", &PlayerMovement::ammo);
    c.Field("currentLife", &PlayerMovement::currentLife);
    c.Field("bullet", &PlayerMovement::bullet);
    c.Operation("TakeDamage", &PlayerMovement::TakeDamage);
    c.Operation("TakeDamageLoc", &PlayerMovement::TakeDamageLoc);
}

void PlayerMovement::GetItem(int itemID, float damage) {
    hasItem = itemID;
    if (itemID != 0 && anim) anim->SetInteger("hasItem", itemID);
    _playerDamage = damage;
    _canFire = 0.0f;
}

void PlayerMovement::Attack() {}
void PlayerMovement::ShootAndRun(Vec3) {}
void PlayerMovement::Shoot(Vec3) {}
void PlayerMovement::MeleeAttack(Vec3) {}
void PlayerMovement::TakeDamage(float) {}
void PlayerMovement::TakeDamageLoc(Vec3) {}
void PlayerMovement::DamageDirection(Vec3) {}
void PlayerMovement::Movement() {}
void PlayerMovement::UpdateAnimation(Vec3) {}
void PlayerMovement::Status() {}
Routine PlayerMovement::ShootAnimRoutine() { co_return; }
Routine PlayerMovement::MeleeAttackRoutine() { co_return; }
Routine PlayerMovement::Knockback() { co_return; }
Routine PlayerMovement::SpeedBoostRoutine(float, float) { co_return; }
void PlayerMovement::Awake() {}
void PlayerMovement::Start() {}
void PlayerMovement::Update() {}
void PlayerMovement::OnTriggerEnter(const Contact&) {}

}  // namespace game
