// The melee hit box's damage.
#include "player/PlayerMeleeAttack.h"

#include "engine/physics.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"

namespace game {

using namespace engine;

void PlayerMeleeAttack::Describe(ClassBuilder<PlayerMeleeAttack>& c) {
    c.Name("PlayerMeleeAttack");
    c.Field("player", &PlayerMeleeAttack::player);
    c.Field("_damage", &PlayerMeleeAttack::_damage);
}

void PlayerMeleeAttack::Start() {
    if (GameObject* parent = gameObject().parent()) player = parent->GetComponent<PlayerMovement>();
}

void PlayerMeleeAttack::Update() { _damage = player->_playerDamage; }

void PlayerMeleeAttack::OnTriggerEnter(const Contact& other) {
    if (!other.CompareTag(kTagEnemy)) return;
    // The contact of a box that has just been shown arrives before its
    // frame step: read the damage now, or the first strike after a weapon
    // change would hit with the old weapon's damage (the very first, with 0).
    _damage = player->_playerDamage;
    SendMessage(other.other, kMsgTakeDamage, _damage);
    SendMessage(other.other, kMsgTakeDamageLoc, gameObject().position());
}

}  // namespace game
