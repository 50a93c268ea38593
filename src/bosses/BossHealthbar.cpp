// The evil slime's bar (see BossHealthbar.h).
#include "bosses/BossHealthbar.h"

#include "bosses/Boss1EvilSlimeAI.h"
#include "bosses/BossSteps.h"

namespace game {

using namespace engine;

// One life event drives both halves of the bar: each fraction the slime raises goes to the image
// as its fill and to the text as a percentage. Awake makes both subscriptions, and nothing here
// polls the slime between raises.
void BossHealthbar::Describe(ClassBuilder<BossHealthbar>& c) {
    c.Name("BossHealthbar");  // and the fields declared in the header
    c.Check([](const BossHealthbar& b) -> std::string {
        if (!b._foreground) return "_foreground: needs the life bar's image";
        return b._hpText ? "" : "_hpText: needs the life text";
    });
}

void BossHealthbar::Awake() {
    auto* slime = gameObject().GetComponentInParent<Boss1EvilSlimeAI>();
    if (!slime) return;
    slime->OnHealtPctChanged.Add(boss::Forward(*this, &BossHealthbar::HandleHealthChange));
    slime->OnHealtPctChanged.Add(boss::Forward(*this, &BossHealthbar::HandleTextChange));
}

// The fraction goes in unscaled: 0.85 fills 85% of the bar, while the text handler does its own
// scaling to percent.
void BossHealthbar::HandleHealthChange(float pct) { _foreground->SetFill(pct); }

void BossHealthbar::HandleTextChange(float pct) { _hpText->text = boss::LifePercentText(pct); }

}  // namespace game
