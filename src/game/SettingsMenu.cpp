// The settings screen's opener (see SettingsMenu.h).
#include "game/SettingsMenu.h"

namespace game {

using namespace engine;

void SettingsMenu::Describe(ClassBuilder<SettingsMenu>& c) {
    c.Name("SettingsMenu");
    c.Field("screen", &SettingsMenu::screen);
    c.Field("opened", &SettingsMenu::opened);
    c.Operation("OpenSettings", &SettingsMenu::OpenSettings);
    c.Check([](const SettingsMenu& m) { return m.screen ? "" : "screen: needs the settings screen's template"; });
}

// While opened refers to a live screen, further presses do nothing. The screen's button must use
// MenuPanel's Close, since Hide would leave the object alive and block the next opening.
void SettingsMenu::OpenSettings() {
    if (opened) return;
    opened = Instantiate(screen.object);
}

}  // namespace game
