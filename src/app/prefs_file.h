// The player's preferences on disk (engine/preferences.h): one small JSON
// file in a folder that the caller names (the user's preference folder from
// SDL, `--prefs DIR`, or a browser's persistent file system), so that the
// same code serves every build:
//   {"version": 1, "settings": {"musicVolume": 0.8, ...}, "bestRun": {...}, "hints": {...}}
// A file that is missing, unreadable or corrupt, or written by a newer
// version of the game, gives the defaults and a note, never a crash; one
// that was wrong in whole or in part is kept beside as prefs.json.bad and
// written again. Every write replaces the file whole: a temporary file
// first, then a rename over the old one, so that a crash mid-write leaves
// the old file as it was.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/field_types.h"

namespace engine {
class Preferences;
class World;
}  // namespace engine

namespace app {

inline constexpr const char* kPrefsFileName = "prefs.json";
inline constexpr int kPrefsVersion = 1;

struct PrefsReading {
    std::vector<std::string> notes;  // what was missing or wrong, one line each
    bool rewrite = false;            // the file must be written again: it was wrong in whole or in part
};

// Reads dir/prefs.json into `prefs`, which keeps its defaults for whatever
// is missing or wrong.
PrefsReading ReadPrefsFile(const std::string& dir, engine::Preferences& prefs);

// Writes the file whole (creating the folder if need be); "" or the problem.
std::string WritePrefsFile(const std::string& dir, const engine::Preferences& prefs);

// The two halves of a write: the temporary file beside the real one, then
// the rename that replaces it.
std::string WritePrefsTemporary(const std::string& dir, const std::string& text, std::string& temporary);
std::string ReplacePrefsFile(const std::string& temporary, const std::string& dir);

// The names that the user's preference folder is made of, from the
// project's settings ("preferences": {"organization", "application"});
// "" or the problem.
struct PrefsFolderNames {
    std::string organization, application;
};
std::string ReadPrefsFolderNames(const engine::Json& settings, PrefsFolderNames& out);

// Reads the world's preferences from `dir` (notes to `notes`, as "note:"
// lines), writes the file again at once if it was wrong, and saves it
// after every step that changes one from then on.
void OpenPrefs(engine::World& world, const std::string& dir, std::FILE* notes);

}  // namespace app
