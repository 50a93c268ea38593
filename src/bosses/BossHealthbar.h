// The evil slime's bar, drawn large at the top of the screen while the
// boss lives: a bar image whose fill follows the boss's life fraction and a
// text with the life in percent. It learns of changes only through the
// boss's life event, to which it subscribes when it is created; the boss
// raises it once when it first runs, so the bar starts full.
#pragma once

#include "engine/class_info.h"
#include "engine/ui.h"

namespace game {

class BossHealthbar : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<BossHealthbar>& c);

    FIELDS_OF(BossHealthbar);
    DECLARE_FIELD(engine::Ref<engine::Image>, _foreground);  // the life bar
    DECLARE_FIELD(engine::Ref<engine::Text>, _hpText);       // the life in percent

    // The bar's fill = pct (the image clamps it, so a killing blow shows empty).
    void HandleHealthChange(float pct);
    // The text: "%" and pct in percent ("%85.30", "%.50", "%-6.00").
    void HandleTextChange(float pct);

    // Finds the Boss1EvilSlimeAI on its own object or the nearest parent
    // that has one and subscribes; without one the bar never changes.
    void Awake() override;
};

}  // namespace game
