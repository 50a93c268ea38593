// A panel of the menus that its own buttons and those of other panels show
// and hide: the pause menu's question before a run is thrown away, the
// settings screen (a copy made for the time it is open, so it closes for
// good). Its object is the panel: shown, it draws with its children.
#pragma once

#include "engine/class_info.h"

namespace game {

class MenuPanel : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<MenuPanel>& c);

    // Bound to buttons; each may be called while the panel is hidden.
    void Show();
    void Hide();
    // Hides it and destroys its object (at the end of the step).
    void Close();
};

}  // namespace game
