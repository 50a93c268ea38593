// A panel shown, hidden or closed by buttons (see MenuPanel.h).
#include "game/MenuPanel.h"

namespace game {

using namespace engine;

void MenuPanel::Describe(ClassBuilder<MenuPanel>& c) {
    c.Name("MenuPanel");
    c.Operation("Show", &MenuPanel::Show);
    c.Operation("Hide", &MenuPanel::Hide);
    c.Operation("Close", &MenuPanel::Close);
}

void MenuPanel::Show() { gameObject().SetActive(true); }

void MenuPanel::Hide() { gameObject().SetActive(false); }

void MenuPanel::Close() {
    Hide();
    Destroy(&gameObject());
}

}  // namespace game
