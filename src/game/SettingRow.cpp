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
    // The step is checked for numbers only, since Change hands a flag to Toggle and never uses it.
    // The key must be known because the other methods quietly do nothing when no rule is found.
    c.Check([](const SettingRow& r) -> std::string {
        const PreferenceRule* rule = PreferenceTable::Find(r.key);
        if (!rule) return "key: \"" + r.key + "\" is none of the player's preferences";
        if (!r.valueText) return "valueText: needs the text that shows the value";
        if (!rule->flag && !(r.step > 0.0f && r.step <= rule->max - rule->min))
            return "step: must lie above 0 and within the range of \"" + r.key + "\"";
        return "";
    });
}

// The flag test comes first, so percent has no effect on a flag. Rounding matters for percentages:
// 0.29 times 100 comes out just under 29 in floating point, and cutting it off would show 28%.
std::string SettingRow::ValueText(double value, bool flag, bool percent, const std::string& onLabel,
                                  const std::string& offLabel) {
    if (flag) return value != 0.0 ? onLabel : offLabel;
    if (percent) return std::to_string(static_cast<long long>(std::lround(value * 100.0))) + "%";
    return FormatFloat(static_cast<float>(value));
}

void SettingRow::Awake() {
    const PreferenceRule* rule = PreferenceTable::Find(key);
    // The bar takes its ends from the preference's rule, before Show places the value between
    // them. For a flag the bar keeps the ends it was given.
    if (bar && rule && !rule->flag) {
        bar->minValue = static_cast<float>(rule->min);
        bar->maxValue = static_cast<float>(rule->max);
    }
    Show();  // made in the middle of a step: right from the first picture
}

// Reads the preference again every frame, so a change made elsewhere shows up in this row too.
void SettingRow::Update() { Show(); }

void SettingRow::Lower() { Change(-step); }

void SettingRow::Raise() { Change(step); }

void SettingRow::Change(float by) {
    const PreferenceRule* rule = PreferenceTable::Find(key);
    if (!rule) return;
    if (rule->flag) {
        Toggle();  // a flag's lower and raise both turn it over
        return;
    }
    // The step is a float: 0.7 plus 0.1f gives about 0.8000000015, which the rounding brings back
    // to 0.8 before it is stored.
    Preferences& prefs = world().preferences();
    // To the step's grid of thousandths, so that ten raises of 0.1 make 1.
    double v = std::round((prefs.Number(key) + by) * 1000.0) / 1000.0;
    prefs.SetNumber(key, v);
    // Show reads the value back from the preferences instead of taking v, so the row displays what
    // they actually hold.
    Show();
}

// Does nothing for a number, so a button bound to this has an effect only on a flag's row.
void SettingRow::Toggle() {
    const PreferenceRule* rule = PreferenceTable::Find(key);
    if (!rule || !rule->flag) return;
    Preferences& prefs = world().preferences();
    prefs.SetFlag(key, !prefs.Flag(key));
    Show();
}

void SettingRow::Show() {
    const Preferences& prefs = world().preferences();
    const PreferenceRule* rule = PreferenceTable::Find(key);
    if (!rule) return;
    // Flags are read as numbers here as well; ValueText takes anything but 0 as on.
    double v = prefs.Number(key);
    valueText->text = ValueText(v, rule->flag, percent, onLabel, offLabel);
    // The bar is optional and tested; valueText is not, because the check in Describe demands it.
    if (bar) bar->SetValue(static_cast<float>(v));
}

}  // namespace game
