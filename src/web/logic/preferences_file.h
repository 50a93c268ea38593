// The player's preferences as a small JSON file: an object of named values
// (the browser keeps "volume", the master volume 0..1). A missing file
// gives an empty set; an unreadable or corrupt one also, with a note, and
// is replaced whole at the next save. A save writes a temporary file and
// renames it over the old one, so a save cut short leaves the old file.
// No SDL and no browser: the desktop's tests exercise it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace web {

struct Preferences {
    nlohmann::json values = nlohmann::json::object();

    // The master volume, 0..1 (1 when unset or not a number).
    float Volume() const;
    void SetVolume(float volume);  // clamped to 0..1; not a number counts as 1
};

// Reads `file` into `out`; returns "" or a note on why the defaults hold.
std::string LoadPreferences(const std::string& file, Preferences& out);

// Writes `prefs` to `file` through `file`.tmp; returns "" or the problem.
std::string SavePreferences(const std::string& file, const Preferences& prefs);

}  // namespace web
