// A row of the settings screen (see SettingRow.h).
#include "game/SettingRow.h"

#include <cmath>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/world.h"

namespace game {

using namespace engine;

void SettingRow::Describe(ClassBuilder<SettingRow>& c) {
    c.Name("SettingRow");
    c.Field("key", &SettingRow::key);
    c.Field("step", &SettingRow::step);
    c.Field("percent", &SettingRow::percent);
    c.Field("onLabel", &SettingRow::onLabel);
    c.Field("offLabel", &SettingRow::offLabel);
    c.Field("valueText", &SettingRow::valueText);
    c.Field("bar", &SettingRow::bar);
    c.Operation("Lower", &SettingRow::Lower);
    c.Operation("Raise", &SettingRow::Raise);
    c.Operation("Toggle", &SettingRow::Toggle);
    c.Check([](const SettingRow& r) -> std::string {
        const PreferenceSpec* spec = PreferenceTable::Find(r.key);
        if (!spec) return "key: \"" + r.key + "\" is none of the player's preferences";
        if (!r.valueText) return "valueText: needs the text that shows the value";
        if (!spec->flag && !(r.step > 0.0f && r.step <= spec->max - spec->min))
            return "step: must lie above 0 and within the range of \"" + r.key + "\"";
        return "";
    });
}

std::string SettingRow::ValueText(double value, bool flag, bool percent, const std::string& onLabel,
                                  const std::string& offLabel) {
    if (flag) return value != 0.0 ? onLabel : offLabel;
    if (percent) return std::to_string(static_cast<long long>(std::lround(value * 100.0))) + "%";
    return FormatFloat(static_cast<float>(value));
}

void SettingRow::Awake() {
    const PreferenceSpec* spec = PreferenceTable::Find(key);
    if (bar && spec && !spec->flag) {
        bar->minValue = static_cast<float>(spec->min);
        bar->maxValue = static_cast<float>(spec->max);
    }
    Show();  // made in the middle of a step: right from the first picture
}

void SettingRow::Update() { Show(); }

void SettingRow::Lower() { Change(-step); }

void SettingRow::Raise() { Change(step); }

void SettingRow::Change(float by) {
    const PreferenceSpec* spec = PreferenceTable::Find(key);
    if (!spec) return;
    if (spec->flag) {
        Toggle();  // a flag's lower and raise both turn it over
        return;
    }
    Preferences& prefs = world().preferences();
    // To the step's grid of thousandths, so that ten raises of 0.1 make 1.
    double v = std::round((prefs.Number(key) + by) * 1000.0) / 1000.0;
    prefs.SetNumber(key, v);
    Show();
}

void SettingRow::Toggle() {
    const PreferenceSpec* spec = PreferenceTable::Find(key);
    if (!spec || !spec->flag) return;
    Preferences& prefs = world().preferences();
    prefs.SetFlag(key, !prefs.Flag(key));
    Show();
}

void SettingRow::Show() {
    const Preferences& prefs = world().preferences();
    const PreferenceSpec* spec = PreferenceTable::Find(key);
    if (!spec) return;
    double v = prefs.Number(key);
    valueText->text = ValueText(v, spec->flag, percent, onLabel, offLabel);
    if (bar) bar->SetValue(static_cast<float>(v));
}

}  // namespace game
