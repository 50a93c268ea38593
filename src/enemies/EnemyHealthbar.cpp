// The slime's health bar (see EnemyHealthbar.h).
#include "enemies/EnemyHealthbar.h"

#include "enemies/EnemyAI.h"

namespace game {

using namespace engine;

void EnemyHealthbar::Describe(ClassBuilder<EnemyHealthbar>& c) {
    c.Name("EnemyHealthbar");
    c.Field("_foreground", &EnemyHealthbar::_foreground);
    c.Check([](const EnemyHealthbar& b) -> std::string { return b._foreground ? "" : "_foreground: needs the bar image"; });
}

void EnemyHealthbar::Awake() {
    EnemyAI* enemy = gameObject().GetComponentInParent<EnemyAI>();
    if (!enemy) return;
    // The handler holds the bar by handle: it does nothing once the bar is gone.
    Ref<EnemyHealthbar> self(this);
    enemy->OnHealtPctChanged.Add([self](float pct) {
        if (EnemyHealthbar* bar = self.get()) bar->HandleHealthChanged(pct);
    });
}

void EnemyHealthbar::HandleHealthChanged(float pct) { _foreground->SetFill(pct); }

}  // namespace game
