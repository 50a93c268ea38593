// The player's own choices and records, kept between runs of the
// application: the volumes and the control layout, the best run, the hints
// already seen. Values by key ("settings.musicVolume", "bestRun.gold"), each
// a number or a flag, declared once with its default and its range in the
// PreferenceTable (by the game, before any world is made, as it registers
// its classes), so that a value read back from a file is checked against it.
//
// Behaviours and the window read and write them through the world; the
// application loads them at start and saves them after every step that
// changed one (see app/prefs_file.h). They are no part of the play: nothing
// that decides play reads them, and they are not in the state dump.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/field_types.h"

namespace engine {

struct PreferenceRule {
    std::string key;            // "group.name": the file keeps each group as an object
    bool flag = false;          // true or false; else a number
    double defaultValue = 0.0;  // a flag's: 0 or 1
    double min = 0.0, max = 1.0;  // numbers: the range a value is kept in
    bool whole = false;         // numbers: whole numbers only
};

// Every declared key, for all worlds.
struct PreferenceTable {
    // Declares a key; declaring it again replaces the first declaration.
    static void Declare(PreferenceRule rule);
    static const PreferenceRule* Find(std::string_view key);
    static const std::vector<PreferenceRule>& All();
};

class Preferences {
public:
    // The value of a declared key: the one set, else this world's default,
    // else the declared one. An undeclared key is a platform fault.
    bool Flag(std::string_view key) const;
    double Number(std::string_view key) const;

    // Sets a value; a number is kept within its range (and rounded when
    // whole). A change raises the revision.
    void SetFlag(std::string_view key, bool value);
    void SetNumber(std::string_view key, double value);
    // This world's default for a key in place of the declared one (the
    // window's controls file gives the control layout's); a value already
    // set stays.
    void SetDefault(std::string_view key, double value);
    bool IsSet(std::string_view key) const;

    // Raised by every change; the saver runs when it moved since the last save.
    uint64_t revision() const { return revision_; }

    // Every declared value, by group: {"settings": {"musicVolume": 0.8, ...}, ...}.
    Json ToJson() const;
    // Takes the values of that form. A value of the wrong kind or an
    // unknown key is left out, a number outside its range is brought in;
    // each with a line in the returned notes. Keys it lacks keep their
    // defaults (a key declared since the file was written).
    std::vector<std::string> Read(const Json& groups);

    // Called by SaveIfChanged; the world calls that at the end of every step.
    void SetSaver(std::function<void(const Preferences&)> saver) { saver_ = std::move(saver); }
    void SaveIfChanged();
    // What stands now is what the file holds (just read, or just written).
    void MarkSaved() { saved_ = revision_; }

private:
    const PreferenceRule& Rule(std::string_view key) const;
    void Store(const PreferenceRule& rule, double value);

    std::map<std::string, double, std::less<>> values_;    // set by the player (or read back)
    std::map<std::string, double, std::less<>> defaults_;  // this world's own defaults
    uint64_t revision_ = 0;
    uint64_t saved_ = 0;
    std::function<void(const Preferences&)> saver_;
};

}  // namespace engine
