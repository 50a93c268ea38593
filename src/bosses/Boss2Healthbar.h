// The penguin wizard's bar, drawn large at the top of the screen while the
// boss lives: the life bar with its percent text, and under it the shield
// bar with the shield's points. It learns of changes only through the
// boss's three events (life fraction, shield fraction, shield points), to
// which it subscribes when it is created; the boss raises them once when
// it first runs, so the bar starts at full life and no shield.
#pragma once

#include "engine/class_info.h"
#include "engine/ui.h"

namespace game {

class Boss2Healthbar : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Boss2Healthbar>& c);

    FIELDS_OF(Boss2Healthbar);
    DECLARE_FIELD(engine::Ref<engine::Image>, _foreground);    // the life bar
    DECLARE_FIELD(engine::Ref<engine::Image>, _shieldground);  // the shield bar
    DECLARE_FIELD(engine::Ref<engine::Text>, _hpText);         // the life in percent
    DECLARE_FIELD(engine::Ref<engine::Text>, _shieldText);     // the shield points

    // The life bar's fill = pct (clamped by the image).
    void HandleHealthChange(float pct);
    // The life text: "%" and pct in percent.
    void HandleHpTextChange(float pct);
    // The shield bar's fill = pct (clamped by the image).
    void HandleShieldChange(float pct);
    // "Shield:" and the points while above 0; empty otherwise.
    void HandleShieldTextChange(float value);

    // Finds the PenguinWizardAI on its own object or the nearest parent that
    // has one and subscribes: life bar, life text, shield bar, shield text.
    void Awake() override;
};

}  // namespace game
