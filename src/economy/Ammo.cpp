// The ammunition pickup.
#include "economy/Ammo.h"

#include "game/GameManager.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"

namespace game {

using namespace engine;

namespace {

// Rounds in one pickup: drawn from the first bound up to, not including, the second.
constexpr int kLeastRounds = 8;
constexpr int kRoundsBound = 16;

}  // namespace

void Ammo::Describe(ClassBuilder<Ammo>& c) {
    c.Name("Ammo");
    c.Field("_ammoValue", &Ammo::_ammoValue);
    c.Field("gameManager", &Ammo::gameManager);
}

void Ammo::Start() {
    _ammoValue = random().Range(kLeastRounds, kRoundsBound);
    ObjectRef runState = Find(kNameGameManager);
    if (runState) gameManager = Ref<GameManager>(runState->GetComponent<GameManager>());
}

void Ammo::OnTriggerEnter(const Contact& other) {
    if (taken_ || !other.CompareTag(kTagPlayer)) return;
    taken_ = true;
    Ref<PlayerMovement> player(other.other->GetComponent<PlayerMovement>());
    player->ammo += _ammoValue;
    Destroy(&gameObject());
    gameManager->ammo += _ammoValue;
}

}  // namespace game
