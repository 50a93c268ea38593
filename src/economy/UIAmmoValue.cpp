// The HUD's ammunition counter.
#include "economy/UIAmmoValue.h"

#include <string>

#include "player/PlayerMovement.h"

namespace game {

using namespace engine;

// Copies the player's rounds into a HUD text, polling each frame but writing only when the number
// differs from the one shown. The looked-up PlayerMovement is kept between frames.
void UIAmmoValue::Describe(ClassBuilder<UIAmmoValue>& c) {
    c.Name("UIAmmoValue");
    c.Field("player", &UIAmmoValue::player);
    c.Field("ammoText", &UIAmmoValue::ammoText);
    c.Field("ammo", &UIAmmoValue::ammo);
    c.Check([](const UIAmmoValue& u) { return u.ammoText ? "" : "ammoText: needs the text that shows the rounds"; });
}

void UIAmmoValue::Update() {
    if (!player) return;
    // Looks the controller up again if `player` has come to name another object.
    if (!movement_ || &movement_->gameObject() != player.get())
        movement_ = Ref<PlayerMovement>(player->GetComponent<PlayerMovement>());
    int now = movement_->ammo;
    // Without shown_, a first count of 0 would equal the initial shownAmmo_ and never be written.
    if (shown_ && now == shownAmmo_) return;  // the text says so already
    shownAmmo_ = now;
    shown_ = true;
    ammoText->text = std::to_string(now);
}

}  // namespace game
