// Reading and writing the preferences file (see prefs_file.h).
#include "app/prefs_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>  // fsync: the new file is on the disk before it replaces the old one
#endif

#include "engine/json_document.h"
#include "engine/level_data.h"
#include "engine/preferences.h"
#include "engine/struct_reader.h"
#include "engine/world.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;  // the real file is a few hundred bytes
constexpr int kMaxDepth = 8;                 // it nests two deep

std::string PathOf(const std::string& dir) { return (fs::path(dir) / kPrefsFileName).string(); }

// The deepest nesting of the JSON text, found without parsing it, so that
// no text can take the parser deep.
int Depth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string are text and do not nest, and a quote after a backslash does
        // not end the string. So {"a": "[[\"["} has a depth of 1.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The count goes up before the comparison, so the outermost bracket is level 1 and
            // {"a": [1]} reaches 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The one reading of the file's JSON, through the level data's reader: ""
// and the groups of values, or why the file cannot be used.
std::string ParsePrefs(const std::string& text, const std::string& file, engine::Json& groups) {
    // Blank text gets its own short reason instead of a parser's message.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "empty";
    if (Depth(text) > kMaxDepth) return "nested too deep";
    engine::Json j;
    try {
        j = std::move(engine::ParseDocument(text, file).root);
    } catch (const engine::DataError& e) {
        // "prefs.json:3: problem" -> "line 3: problem": the note names the file already.
        std::string what = e.message;
        if (what.rfind(file + ":", 0) == 0) what = what.substr(file.size() + 1);
        size_t digits = what.find_first_not_of("0123456789");
        // The first non-digit's position tells the two message forms apart: above 0 and followed
        // by a colon and a space, the text began with a line number; otherwise just the space left
        // after the file name is dropped.
        if (digits != 0 && digits != std::string::npos && what.compare(digits, 2, ": ") == 0) what = "line " + what;
        else if (what.rfind(" ", 0) == 0) what = what.substr(1);
        return what;
    } catch (const engine::Json::exception& e) {
        return std::string("unreadable JSON: ") + e.what();
    }
    if (!j.is_object()) return "expected an object";
    if (!j.contains("version") || !j["version"].is_number_integer())
        return "\"version\": expected the file's version, a whole number";
    long long version = j["version"].get<long long>();
    // A higher version is refused rather than read in part, since its values may mean something
    // else here.
    if (version > kPrefsVersion)
        return "written by a newer version of the game (file version " + std::to_string(version) + ", this one reads " +
               std::to_string(kPrefsVersion) + ")";
    if (version < 1) return "\"version\": " + std::to_string(version) + " is no version of the file";
    // The version belongs to the file, not to the preferences, so it is removed before the groups
    // are passed on.
    j.erase("version");
    groups = std::move(j);
    return "";
}

}  // namespace

PrefsReading ReadPrefsFile(const std::string& dir, engine::Preferences& prefs) {
    PrefsReading r;
    const std::string file = PathOf(dir);
    std::error_code ec;
    // A first run is no failure: it leaves a note but does not ask for a rewrite, so OpenPrefs
    // creates no file for it.
    if (!fs::exists(file, ec)) {
        r.notes.push_back(file + ": no saved preferences yet; the defaults");
        return r;
    }
    std::string problem;
    std::string text;
    if (fs::is_directory(file, ec)) {
        problem = "a folder, not a file";
    } else if (fs::file_size(file, ec) > kMaxFileBytes && !ec) {
        problem = "larger than a preferences file can be";
    } else {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        if (in) ss << in.rdbuf();
        // Copying from an empty file marks the string stream as failed, not the file stream, so an
        // empty file gets past this test and is reported as empty by ParsePrefs.
        if (!in) problem = "cannot read it";
        text = ss.str();
    }
    engine::Json groups;
    if (problem.empty()) problem = ParsePrefs(text, file, groups);
    // The preferences have not been touched yet, so they still hold what they held before the
    // call.
    if (!problem.empty()) {
        r.notes.push_back(file + ": " + problem + "; the defaults");
        r.rewrite = true;
        return r;
    }
    for (const std::string& note : prefs.Read(groups)) r.notes.push_back(file + ": " + note);
    // Any note about a value means that the file and the preferences in use may differ, so the
    // file is to be written anew.
    r.rewrite = !r.notes.empty();
    return r;
}

// Writes the whole text to a second file in the same folder, which keeps the later rename within
// one file system. On success the caller owns that file and must pass it to ReplacePrefsFile; on
// failure it is removed here.
std::string WritePrefsTemporary(const std::string& dir, const std::string& text, std::string& temporary) {
    std::error_code ec;
    // An error here is not looked at, because the fopen below fails if the folder is missing.
    fs::create_directories(dir, ec);
    temporary = PathOf(dir) + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return "cannot write " + temporary;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
#if defined(__unix__) || defined(__APPLE__)
    // fflush hands the data to the system and fsync waits until it is written out. Without it a
    // power cut after the rename could leave an empty or partial file under the real name.
    ok = ok && fsync(fileno(f)) == 0;
#endif
    // fclose stands first so that it runs even when an earlier step failed; otherwise the handle
    // would leak. Its own failure counts too.
    ok = std::fclose(f) == 0 && ok;
    if (ok) return "";
    fs::remove(temporary, ec);
    return "cannot write " + temporary;
}

std::string ReplacePrefsFile(const std::string& temporary, const std::string& dir) {
    std::error_code ec;
    // The rename swaps the finished file in as one step, so a failed write cannot damage the old
    // one.
    fs::rename(temporary, PathOf(dir), ec);
    if (!ec) return "";
    fs::remove(temporary, ec);
    return "cannot replace " + PathOf(dir) + " (the old file is left as it was)";
}

// Builds the file's JSON from the version and the current groups, the layout that ParsePrefs takes
// apart, then writes it in two stages and returns the first problem met.
std::string WritePrefsFile(const std::string& dir, const engine::Preferences& prefs) {
    engine::Json j = engine::Json::object();
    j["version"] = kPrefsVersion;
    engine::Json groups = prefs.ToJson();
    for (auto it = groups.begin(); it != groups.end(); ++it) j[it.key()] = it.value();
    std::string temporary;
    std::string problem = WritePrefsTemporary(dir, j.dump(2) + "\n", temporary);
    return problem.empty() ? ReplacePrefsFile(temporary, dir) : problem;
}

namespace {

// A folder's name: no slashes, no leading dot, so that it stays one folder
// under the user's own.
std::string CheckFolderName(const std::string& name, const char* field) {
    // The empty name is tested first, since name[0] needs a character. Refusing a leading dot also
    // shuts out "." and "..", which would lead to another folder.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.')
        return std::string(field) + ": expected a folder's name (no slashes, no leading dot)";
    return "";
}

}  // namespace

void Describe(engine::StructBuilder<PrefsFolderNames>& s) {
    s.Field("organization", &PrefsFolderNames::organization).Required();
    s.Field("application", &PrefsFolderNames::application).Required();
    s.Check([](const PrefsFolderNames& n) { return CheckFolderName(n.organization, "organization"); });
    s.Check([](const PrefsFolderNames& n) { return CheckFolderName(n.application, "application"); });
}

std::string ReadPrefsFolderNames(const engine::Json& settings, PrefsFolderNames& out) {
    if (!settings.contains("preferences"))
        return "settings.preferences: missing (the names of the folder they are kept in)";
    static const engine::JsonDocument none;  // the project's file is read by then: no lines
    engine::PlainContext context;
    engine::StructReader reader(none, context);
    // Read into a local first, so that the caller's names stay as they were when a field is
    // missing or bad.
    PrefsFolderNames read;
    try {
        reader.Read(settings["preferences"], read, "");
    } catch (const engine::DataError& e) {
        std::string where = "settings.preferences";
        // A problem in one field is reported with its full path, as in
        // settings.preferences.application.
        if (!e.field.empty()) where += "." + e.field;
        return where + ": " + e.problem;
    }
    out = std::move(read);
    return "";
}

// Loads the preferences, repairs the file if the reading asked for it, and installs the function
// that saves later changes. Problems are printed as notes and do not stop the game.
void OpenPrefs(engine::World& world, const std::string& dir, std::FILE* notes) {
    engine::Preferences& prefs = world.preferences();
    PrefsReading r = ReadPrefsFile(dir, prefs);
    for (const std::string& n : r.notes) std::fprintf(notes, "note: preferences: %s\n", n.c_str());
    if (r.rewrite) {
        // Nothing of the old file is lost: it stays beside the new one.
        std::error_code ec;
        const std::string file = PathOf(dir);
        // The copy must come before WritePrefsFile, which replaces the original. It overwrites an
        // earlier .bad file, so just the latest one is kept, and a folder in the file's place is
        // not copied.
        if (fs::is_regular_file(file, ec) &&
            fs::copy_file(file, file + ".bad", fs::copy_options::overwrite_existing, ec))
            std::fprintf(notes, "note: preferences: the old file is kept as %s.bad\n", file.c_str());
        std::string problem = WritePrefsFile(dir, prefs);
        if (!problem.empty()) std::fprintf(notes, "note: preferences: %s\n", problem.c_str());
    }
    prefs.MarkSaved();
    // The folder's name is copied into the saver, which outlives this call. The notes stream is
    // held as a bare pointer, so it must stay open for as long as the preferences can be saved.
    prefs.SetSaver([dir, notes](const engine::Preferences& p) {
        std::string problem = WritePrefsFile(dir, p);
        if (!problem.empty()) std::fprintf(notes, "note: preferences: %s\n", problem.c_str());
    });
}

}  // namespace app
