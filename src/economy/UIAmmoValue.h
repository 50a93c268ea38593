// The HUD's ammunition counter: the player's rounds as a plain whole
// number, every frame while the player is there.
#pragma once

#include "engine/class_info.h"
#include "engine/ui.h"

namespace game {

class PlayerMovement;

class UIAmmoValue : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<UIAmmoValue>& c);

    // Fields in declaration order.
    engine::ObjectRef player;               // level data: the player object
    engine::Ref<engine::Text> ammoText;     // level data: where the rounds show
    int ammo = 0;                           // declared only; the counter reads the player

    void Update() override;

private:
    engine::Ref<PlayerMovement> movement_;  // player's controller, found once
    int shownAmmo_ = 0;
    bool shown_ = false;
};

}  // namespace game
