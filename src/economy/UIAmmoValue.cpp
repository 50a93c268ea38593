// The HUD's ammunition counter.
#include "economy/UIAmmoValue.h"

#include <string>

#include "player/PlayerMovement.h"

namespace game {

using namespace engine;

void UIAmmoValue::Describe(ClassBuilder<UIAmmoValue>& c) {
    c.Name("UIAmmoValue");
    c.Field("player", &UIAmmoValue::player);
    c.Field("ammoText", &UIAmmoValue::ammoText);
    c.Field("ammo", &UIAmmoValue::ammo);
    c.Check([](const UIAmmoValue& u) { return u.ammoText ? "" : "ammoText: needs the text that shows the rounds"; });
}

void UIAmmoValue::Update() {
    if (!player) return;
    Ref<PlayerMovement> p(player->GetComponent<PlayerMovement>());
    ammoText->text = std::to_string(p->ammo);
}

}  // namespace game
