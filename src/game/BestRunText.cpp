// The best run on the main menu (see BestRunText.h).
#include "game/BestRunText.h"

#include "engine/preferences.h"
#include "engine/world.h"
#include "game/RunRecord.h"
#include "game/player_prefs.h"

namespace game {

using namespace engine;

void BestRunText::Describe(ClassBuilder<BestRunText>& c) {
    c.Name("BestRunText");
    c.Field("bestText", &BestRunText::bestText);
    c.Field("panel", &BestRunText::panel);
    // Show uses both references without testing them, so data lacking either is refused here.
    c.Check([](const BestRunText& b) -> std::string {
        if (!b.bestText) return "bestText: needs the text of the best run's line";
        if (!b.panel) return "panel: needs the object shown with a best run";
        return "";
    });
}

void BestRunText::Start() { Show(); }

// Reads the preferences again each frame, so a changed record appears without reloading the menu.
void BestRunText::Update() { Show(); }

void BestRunText::Show() {
    const Preferences& prefs = world().preferences();
    int level = static_cast<int>(prefs.Number(kPrefBestLevel));
    // A level of 0 or below counts as no run: the panel is hidden and the text keeps its old
    // content.
    panel->SetActive(level > 0);
    if (level > 0)
        bestText->text = "Best run   " + RunLine(level, prefs.Number(kPrefBestSeconds),
                                                  static_cast<int>(prefs.Number(kPrefBestGold)));
}

}  // namespace game
