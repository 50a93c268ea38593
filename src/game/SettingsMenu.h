// Opens the settings screen: a copy of its template over whatever the
// screen shows (the main menu, the pause menu), whose full-screen backdrop
// shuts off the buttons beneath it until it closes (its rows and its back
// button are level data: SettingRow, MenuPanel). One at a time.
#pragma once

#include "engine/class_info.h"

namespace game {

class SettingsMenu : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<SettingsMenu>& c);

    // Fields in declaration order.
    engine::TemplateRef screen;  // level data: the settings screen
    engine::ObjectRef opened;    // the screen while it is open

    // Bound to the menus' settings buttons.
    void OpenSettings();
};

}  // namespace game
