// The penguin wizard's bar (see Boss2Healthbar.h).
#include "bosses/Boss2Healthbar.h"

#include "bosses/BossSteps.h"
#include "bosses/PenguinWizardAI.h"

namespace game {

using namespace engine;

void Boss2Healthbar::Describe(ClassBuilder<Boss2Healthbar>& c) {
    c.Name("Boss2Healthbar");  // and the fields declared in the header
    // Reports the first missing reference only, in the order tested. The handlers below use all
    // four without testing them, so each must be set.
    c.Check([](const Boss2Healthbar& b) -> std::string {
        if (!b._foreground) return "_foreground: needs the life bar's image";
        if (!b._shieldground) return "_shieldground: needs the shield bar's image";
        if (!b._hpText) return "_hpText: needs the life text";
        return b._shieldText ? "" : "_shieldText: needs the shield text";
    });
}

void Boss2Healthbar::Awake() {
    // The wizard is looked up through the parents; without one the bar subscribes to nothing and
    // its handlers are not connected.
    auto* wizard = gameObject().GetComponentInParent<PenguinWizardAI>();
    if (!wizard) return;
    wizard->OnHealtPctChanged.Add(boss::Forward(*this, &Boss2Healthbar::HandleHealthChange));
    // One life event drives both the bar and its text, from the same fraction.
    wizard->OnHealtPctChanged.Add(boss::Forward(*this, &Boss2Healthbar::HandleHpTextChange));
    wizard->OnShieldPctChanged.Add(boss::Forward(*this, &Boss2Healthbar::HandleShieldChange));
    // The shield's text has its own event, so the wizard must raise both for bar and text to
    // agree.
    wizard->OnShieldTextChanged.Add(boss::Forward(*this, &Boss2Healthbar::HandleShieldTextChange));
}

void Boss2Healthbar::HandleHealthChange(float pct) { _foreground->SetFill(pct); }

void Boss2Healthbar::HandleHpTextChange(float pct) { _hpText->text = boss::LifePercentText(pct); }

void Boss2Healthbar::HandleShieldChange(float pct) { _shieldground->SetFill(pct); }

void Boss2Healthbar::HandleShieldTextChange(float value) { _shieldText->text = boss::ShieldText(value); }

}  // namespace game
