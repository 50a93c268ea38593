// The player's bullet: flight, the arena bounds and the hit.
#include "player/Bullet.h"

#include "engine/physics.h"
#include "game/arena_rules.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"

namespace game {

using namespace engine;

void Bullet::Describe(ClassBuilder<Bullet>& c) {
    c.Name("Bullet");
    c.Field("_speed", &Bullet::_speed);
    c.Field("_player", &Bullet::_player);
    c.Field("damage", &Bullet::damage);
}

void Bullet::Start() {
    // A bullet fired in the frame its player died finds no player and does
    // no damage.
    if (ObjectRef player = FindWithTag(kTagPlayer)) _player = player->GetComponent<PlayerMovement>();
    if (_player) damage = _player->PlayerDamage();
}

void Bullet::Update() {
    GameObject& self = gameObject();
    float turn = self.rotation();
    if (!(turn == flightTurn_)) {
        flightTurn_ = turn;
        flight_ = RotateZ(Vec3{-1, 0, 0}, turn);
    }
    self.SetPosition(self.position() + flight_ * (_speed * deltaTime()));
    if (rules::OutsideArena(self.position())) Destroy(&self);
}

void Bullet::OnTriggerEnter(const Contact& other) {
    // Its destruction waits for the end of the frame, so every enemy whose
    // contact begins in the same step is hurt.
    if (!other.CompareTag(kTagEnemy)) return;
    SendMessage(other.other, kMsgTakeDamage, damage);
    SendMessage(other.other, kMsgTakeDamageLoc, gameObject().position());
    Destroy(&gameObject());
}

}  // namespace game
