// One row of the settings screen: a preference of the player's
// (game/player_prefs.h) shown in a text and, for a number, a bar; its
// buttons lower and raise a number by a step or turn a flag over. The
// change is the player's at once: the window applies it with the next
// picture, and it is saved at the end of the step.
#pragma once

#include <string>

#include "engine/class_info.h"
#include "engine/ui.h"

namespace game {

class SettingRow : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<SettingRow>& c);

    // Fields in declaration order; all level data.
    std::string key;                   // the preference, "settings.musicVolume"
    float step = 0.1f;                 // what a lower or raise changes a number by
    bool percent = false;              // a number shown as a percentage (0.8: "80%")
    std::string onLabel = "On";        // a flag's two words
    std::string offLabel = "Off";
    engine::Ref<engine::Text> valueText;  // shows the value
    engine::Ref<engine::Slider> bar;      // optional: a number's place in its range

    // Bound to the row's buttons.
    void Lower();
    void Raise();
    void Toggle();

    // The value as the row shows it.
    static std::string ValueText(double value, bool flag, bool percent, const std::string& onLabel,
                                 const std::string& offLabel);

    void Awake() override;
    void Update() override;

private:
    void Change(float by);
    void Show();
};

}  // namespace game
