// The declarations of the player's preferences (see player_prefs.h).
#include "game/player_prefs.h"

#include "engine/preferences.h"

namespace game {

void DeclarePlayerPrefs() {
    using engine::PreferenceRule;
    using engine::PreferenceTable;
    auto flag = [](const char* key, bool on) {
        PreferenceRule s;
        s.key = key;
        s.flag = true;
        s.defaultValue = on ? 1.0 : 0.0;
        PreferenceTable::Declare(s);
    };
    auto number = [](const char* key, double value, double min, double max, bool whole = false) {
        PreferenceRule s;
        s.key = key;
        s.defaultValue = value;
        s.min = min;
        s.max = max;
        s.whole = whole;
        PreferenceTable::Declare(s);
    };
    number(kPrefMusicVolume, 0.8, 0.0, 1.0);
    number(kPrefEffectsVolume, 1.0, 0.0, 1.0);
    flag(kPrefVibration, true);
    flag(kPrefScreenShake, true);
    // The control layout's defaults are those of the shipped controls file;
    // the window takes its own file's as the defaults (Preferences::SetDefault).
    flag(kPrefLeftHanded, false);
    number(kPrefControlSize, 1.0, 0.5, 1.5);
    number(kPrefControlOpacity, 0.6, 0.2, 1.0);
    flag(kPrefJoystickFloating, true);
    flag(kPrefAttackRepeat, false);

    number(kPrefBestLevel, 0, 0, 1e9, true);
    number(kPrefBestSeconds, 0, 0, 1e12);
    number(kPrefBestGold, 0, 0, 1e12, true);

    flag(kPrefHintMove, false);
    flag(kPrefHintAttack, false);
    flag(kPrefHintSwap, false);
}

}  // namespace game
