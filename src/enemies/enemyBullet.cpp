// The planty's and the worm's shot (see enemyBullet.h).
#include "enemies/enemyBullet.h"

#include "enemies/EnemyCycle.h"

namespace game {

using namespace engine;

namespace {
const Vec3 kFlightAxis{-1, 0, 0};  // its own left
}  // namespace

void enemyBullet::Describe(ClassBuilder<enemyBullet>& c) {
    c.Name("enemyBullet");  // and the fields declared in the header
    c.Operation("SetDamage", &enemyBullet::SetDamage);
    c.Operation("CheckDestroy", &enemyBullet::CheckDestroy);
}

void enemyBullet::SetDamage(float dmg) { damage = dmg; }

void enemyBullet::Update() {
    gameObject().Translate(kFlightAxis * (_speed * deltaTime()));
    CheckDestroy();
}

void enemyBullet::CheckDestroy() { cycle::RemoveOutsideArena(*this); }

void enemyBullet::OnTriggerEnter(const Contact& contact) { cycle::ShotHit(*this, contact, damage); }

}  // namespace game
