// The weapon pickup: taken on touch when unarmed, with "Change" when armed.
#include "economy/Items.h"

#include "engine/input.h"
#include "engine/log.h"
#include "game/GameManager.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"

namespace game {

using namespace engine;

namespace {

constexpr int kHighestWeaponId = 6;

}  // namespace

void Items::Describe(ClassBuilder<Items>& c) {
    c.Name("Items");
    c.Field("_itemID", &Items::_itemID);
    c.Field("_damage", &Items::_damage);
    c.Field("itemTier", &Items::itemTier);
    c.Field("isMelee", &Items::isMelee);
    c.Field("gameManager", &Items::gameManager);
    c.Field("_player", &Items::_player);
    c.Field("isPickable", &Items::isPickable);
    // Another id loads: its attack does nothing, as the weapon catalogue has it.
    c.Note([](const Items& i) -> std::string {
        if (i._itemID < 1 || i._itemID > kHighestWeaponId)
            return "_itemID: " + std::to_string(i._itemID) + " is no weapon id (1 to 6): the player can take it but not attack with it";
        return "";
    });
}

void Items::Start() {
    ObjectRef runState = FindWithTag(kTagGameController);
    if (runState) gameManager = Ref<GameManager>(runState->GetComponent<GameManager>());
}

void Items::Update() {
    if (input().GetButtonDown(kButtonChange) && isPickable) PickUp();
}

void Items::OnTriggerEnter(const Contact& other) {
    if (!other.CompareTag(kTagPlayer)) return;
    isPickable = true;
    log().Line("Collided:" + gameObject().name());
    _player = Ref<PlayerMovement>(other.other->GetComponent<PlayerMovement>());
    if (_player->hasItem == 0) TakeWeapon();
}

void Items::OnTriggerExit(const Contact& other) {
    if (other.CompareTag(kTagPlayer)) isPickable = false;
}

void Items::PickUp() {
    if (input().GetButtonDown(kButtonChange)) TakeWeapon();
}

void Items::TakeWeapon() {
    if (taken_) return;
    taken_ = true;
    isPickable = false;  // taken: it goes at the end of the step, and nothing stands to be swapped for it
    _player->GetItem(_itemID, _damage);
    gameManager->GetWeaponState(_itemID, _damage, isMelee);
    Destroy(&gameObject());
}

}  // namespace game
