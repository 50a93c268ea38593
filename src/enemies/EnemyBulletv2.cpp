// The evil slime's shot (see EnemyBulletv2.h).
#include "enemies/EnemyBulletv2.h"

#include "enemies/EnemyCycle.h"

namespace game {

using namespace engine;

namespace {
const Vec3 kFlightAxis{1, 0, 0};  // its own right
}  // namespace

void EnemyBulletv2::Describe(ClassBuilder<EnemyBulletv2>& c) {
    c.Name("EnemyBulletv2");  // and the fields declared in the header
    c.Operation("SetDamage", &EnemyBulletv2::SetDamage);
    c.Operation("CheckDestroy", &EnemyBulletv2::CheckDestroy);
}

void EnemyBulletv2::SetDamage(float dmg) { damage = dmg; }

void EnemyBulletv2::Update() {
    gameObject().Translate(kFlightAxis * (_speed * deltaTime()));
    CheckDestroy();
}

void EnemyBulletv2::CheckDestroy() { cycle::RemoveOutsideArena(*this); }

void EnemyBulletv2::OnTriggerEnter(const Contact& contact) { cycle::ShotHit(*this, contact, damage); }

}  // namespace game
