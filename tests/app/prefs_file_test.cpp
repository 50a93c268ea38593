// The player's preferences on disk: what is written reads back the same; a
// file that cannot be used (corrupt, empty, cut short, of the wrong kinds,
// from a newer game) gives the defaults with a note, is kept beside as
// .bad and written again; a bad value spoils only itself; a write cut off
// between the temporary file and the rename leaves the old file as it was.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/prefs_file.h"
#include "engine/fault.h"
#include "engine/level_data.h"
#include "engine/world.h"
#include "game/game_classes.h"
#include "game/player_prefs.h"
#include "support/game_run.h"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

// A fresh folder of the test's own.
std::string Folder() {
    // Keys must be declared before use, because an undeclared one throws. Tests that start with
    // Folder() rely on this call for that. It also runs once per case in the loop below, so
    // registering must stand being repeated.
    game::RegisterGameClasses();  // declares the game's preferences
    // The running test's name goes into the folder's name, so tests do not share files.
    // current_test_info() is null outside a running test, so Folder() can be called only from
    // within one.
    return testing_support::FreshFolder(std::string("prefs_") +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
}

std::string FileIn(const std::string& dir) { return dir + "/" + app::kPrefsFileName; }

// Binary mode here and in Write keeps line endings as they are, so texts can be compared byte for
// byte.
std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the next line reads it. It replaces what the file held, and the folder must already
// exist.
void Write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The settings a player changed away from every default.
void ChangeEverything(Preferences& p) {
    p.SetNumber(game::kPrefMusicVolume, 0.3);
    p.SetNumber(game::kPrefEffectsVolume, 0.5);
    p.SetFlag(game::kPrefVibration, false);
    p.SetFlag(game::kPrefLeftHanded, true);
    // 1.2 lies within the declared 0.5..1.5, so it is stored as given. A value outside would be
    // brought in, and the file would then hold another number than the one written here.
    p.SetNumber(game::kPrefControlSize, 1.2);
    p.SetFlag(game::kPrefJoystickFloating, false);
    p.SetFlag(game::kPrefAttackRepeat, true);
    p.SetNumber(game::kPrefBestLevel, 12);
    // Seconds keep their fraction, unlike the best level, which is a whole number. 754.25 is exact
    // in binary, so it can be compared after the round trip without rounding.
    p.SetNumber(game::kPrefBestSeconds, 754.25);
    p.SetNumber(game::kPrefBestGold, 830);
    p.SetFlag(game::kPrefHintSwap, true);
}

}  // namespace

TEST(PrefsFile, WhatIsWrittenReadsBackTheSame) {
    const std::string dir = Folder();
    Preferences written;
    ChangeEverything(written);
    ASSERT_EQ(app::WritePrefsFile(dir, written), "");

    Preferences read;
    app::PrefsReading r = app::ReadPrefsFile(dir, read);
    // The message is built only when the check fails, which is when there is a note, so front() is
    // not called on an empty list.
    EXPECT_TRUE(r.notes.empty()) << r.notes.front();
    EXPECT_FALSE(r.rewrite);
    EXPECT_EQ(read.ToJson(), written.ToJson());
    // Equal JSON on both sides would not show a value that both had lost, so a number and a flag
    // are also checked against what was set.
    EXPECT_DOUBLE_EQ(read.Number(game::kPrefBestSeconds), 754.25);
    EXPECT_TRUE(read.Flag(game::kPrefAttackRepeat));
    EXPECT_FALSE(fs::exists(FileIn(dir) + ".tmp")) << "the temporary file became the file";

    // The raw file is parsed without the preferences reader. A layout changed in writer and reader
    // alike would still pass the round trip above, but files that players already have would no
    // longer fit.
    engine::Json j = engine::ParseDocument(Read(FileIn(dir)), "prefs").root;
    EXPECT_EQ(j["version"], app::kPrefsVersion);
    EXPECT_EQ(j["settings"]["musicVolume"], 0.3);
    EXPECT_EQ(j["bestRun"]["level"], 12) << "whole numbers are written as such";
    EXPECT_EQ(j["hints"]["swap"], true);
}

TEST(PrefsFile, AFileThatCannotBeUsedGivesTheDefaultsIsKeptAsideAndWrittenAgain) {
    struct Case {
        const char* what;
        std::string text;
        // Searched for as a part of the notes, so the wording around it may change.
        const char* note;  // the note names the problem
    };
    // The file from a newer game holds a volume that could be read, yet it is refused whole: the
    // version decides before the values. The 40 brackets are closed again, so depth is the fault
    // there and not the syntax.
    const Case cases[] = {
        {"corrupt", "{\"version\": 1, \"settings\": {\"musicVolume\" 0.3}}", "syntax error"},
        {"empty", "", "empty"},
        {"only spaces", " \n\t ", "empty"},
        {"truncated", "{\"version\": 1, \"settings\": {\"musicVolume\": 0.3, \"vibr", "syntax error"},
        {"not an object", "[1, 2, 3]", "expected an object"},
        {"no version", "{\"settings\": {\"musicVolume\": 0.3}}", "\"version\""},
        {"a version of the wrong kind", "{\"version\": \"1\", \"settings\": {}}", "\"version\""},
        {"a version below the first", "{\"version\": 0}", "no version of the file"},
        {"from a newer game", "{\"version\": 2, \"settings\": {\"musicVolume\": 0.3}}", "newer version"},
        {"a number past a double", "{\"version\": 1, \"bestRun\": {\"gold\": 1e400}}", ""},
        {"nested too deep", "{\"version\": 1, \"settings\": " + std::string(40, '[') + std::string(40, ']') + "}",
         "nested too deep"},
        {"a key twice", "{\"version\": 1, \"version\": 1}", "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = Folder();
        Write(FileIn(dir), c.text);
        // A new world for each case, so that values from an earlier one cannot pass for defaults.
        engine::World world;
        // The capture must be ended by GetCapturedStderr before the next round starts another, as
        // gtest allows one at a time.
        testing::internal::CaptureStderr();
        app::OpenPrefs(world, dir, stderr);
        std::string notes = testing::internal::GetCapturedStderr();

        EXPECT_NE(notes.find("note: preferences: " + FileIn(dir) + ": "), std::string::npos) << notes;
        EXPECT_NE(notes.find(c.note), std::string::npos) << notes;
        EXPECT_NE(notes.find("kept as " + FileIn(dir) + ".bad"), std::string::npos) << notes;
        // A Preferences in which nothing was set stands for the defaults, so this check follows
        // when a declared default changes.
        EXPECT_EQ(world.preferences().ToJson(), Preferences().ToJson()) << "the defaults";
        EXPECT_EQ(Read(FileIn(dir) + ".bad"), c.text) << "nothing of the old file is lost";

        Preferences again;
        // A second reading, this time of the file OpenPrefs put in the old one's place. Without
        // that rewrite the player would meet the same note at the next start.
        app::PrefsReading r = app::ReadPrefsFile(dir, again);
        EXPECT_TRUE(r.notes.empty()) << "written again whole: " << (r.notes.empty() ? "" : r.notes.front());
        EXPECT_EQ(again.ToJson(), Preferences().ToJson());
    }
}

TEST(PrefsFile, AValueOfTheWrongKindSpoilsOnlyItselfAndOneOutOfRangeIsBroughtIn) {
    const std::string dir = Folder();
    // Good and bad values are mixed within one group, so a reader that dropped the whole group at
    // the first mistake would fail here: effectsVolume and gold must survive beside musicVolume
    // and level.
    Write(FileIn(dir), R"({"version": 1,
        "settings": {"musicVolume": "loud", "effectsVolume": 0.4, "vibration": 1, "controlSize": 9, "volume": 2},
        "bestRun": {"level": 3.5, "gold": 120},
        "hints": 7})");
    engine::World world;
    testing::internal::CaptureStderr();
    app::OpenPrefs(world, dir, stderr);
    std::string notes = testing::internal::GetCapturedStderr();
    const Preferences& p = world.preferences();

    EXPECT_DOUBLE_EQ(p.Number(game::kPrefMusicVolume), 0.8) << "the default";
    EXPECT_NE(notes.find("settings.musicVolume: expected a number; the default kept"), std::string::npos) << notes;
    EXPECT_TRUE(p.Flag(game::kPrefVibration)) << "1 is no flag: the default";
    EXPECT_NE(notes.find("settings.vibration: expected true or false"), std::string::npos) << notes;
    // A number of the right kind but out of range is moved to the nearest bound, 9 to 1.5, and not
    // replaced by the default.
    EXPECT_DOUBLE_EQ(p.Number(game::kPrefControlSize), 1.5) << "the largest";
    EXPECT_NE(notes.find("settings.controlSize: 9 lies outside 0.5..1.5; brought within it"), std::string::npos)
        << notes;
    EXPECT_NE(notes.find("settings.volume: unknown, left out"), std::string::npos) << notes;
    // A fraction in the file is refused, so 3.5 gives the default 0. SetNumber treats the same key
    // differently and rounds: 7.6 becomes 8 in a later test.
    EXPECT_DOUBLE_EQ(p.Number(game::kPrefBestLevel), 0.0);
    EXPECT_NE(notes.find("bestRun.level: expected a whole number"), std::string::npos) << notes;
    EXPECT_NE(notes.find("hints: unknown, left out"), std::string::npos) << notes;

    EXPECT_DOUBLE_EQ(p.Number(game::kPrefEffectsVolume), 0.4) << "the good values are kept";
    EXPECT_DOUBLE_EQ(p.Number(game::kPrefBestGold), 120.0);
    Preferences again;
    // No notes this time means that the rejected values, the unknown keys and the 9 are gone from
    // the new file. What was dropped can be found only in the .bad file.
    EXPECT_TRUE(app::ReadPrefsFile(dir, again).notes.empty()) << "written again with what was good";
    EXPECT_DOUBLE_EQ(again.Number(game::kPrefEffectsVolume), 0.4);
    EXPECT_TRUE(fs::exists(FileIn(dir) + ".bad"));
}

TEST(PrefsFile, NoFileYetGivesTheDefaultsWithANoteAndWritesNothingUntilAChange) {
    // None of these three folders exists, so the first save has to create the whole path.
    const std::string dir = Folder() + "/not/made/yet";
    engine::World world;
    testing::internal::CaptureStderr();
    app::OpenPrefs(world, dir, stderr);
    std::string notes = testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("no saved preferences yet; the defaults"), std::string::npos) << notes;
    // A step without a change must not save, or merely starting the game would leave a folder
    // behind.
    world.Step();
    EXPECT_FALSE(fs::exists(dir)) << "nothing changed";

    world.preferences().SetNumber(game::kPrefMusicVolume, 0.2);
    // SetNumber only marks the change and Step writes it, so several changes in one step need one
    // write.
    EXPECT_FALSE(fs::exists(FileIn(dir))) << "saved at the end of the step";
    world.Step();
    Preferences read;
    ASSERT_TRUE(app::ReadPrefsFile(dir, read).notes.empty());
    EXPECT_DOUBLE_EQ(read.Number(game::kPrefMusicVolume), 0.2);
}

TEST(PrefsFile, AWriteCutOffBeforeTheRenameLeavesTheOldFileAsItWas) {
    const std::string dir = Folder();
    Preferences old;
    old.SetNumber(game::kPrefMusicVolume, 0.3);
    ASSERT_EQ(app::WritePrefsFile(dir, old), "");
    // Kept as bytes, so that the comparison below would also notice a file written again with
    // equal values.
    const std::string before = Read(FileIn(dir));

    // The game goes down after the temporary file, before the rename.
    Preferences changed;
    changed.SetNumber(game::kPrefMusicVolume, 0.9);
    std::string temporary;
    // Stopping after this call leaves the disk as a crash before the rename would: the new text in
    // the temporary file, the old text under the real name.
    ASSERT_EQ(app::WritePrefsTemporary(dir, changed.ToJson().dump(), temporary), "");
    ASSERT_TRUE(fs::exists(temporary));
    EXPECT_EQ(Read(FileIn(dir)), before);
    Preferences read;
    // The reader must pass over the temporary file without a note, though it holds the newer 0.9.
    EXPECT_TRUE(app::ReadPrefsFile(dir, read).notes.empty());
    EXPECT_DOUBLE_EQ(read.Number(game::kPrefMusicVolume), 0.3) << "the old file, whole";

    // A temporary file cut short is no matter either: the next write replaces it.
    Write(temporary, "{\"version\": 1, \"sett");
    // The leftover is cut off in the middle of a key. Reading 0.9 afterwards shows that it was
    // overwritten, not appended to or renamed as it stood.
    ASSERT_EQ(app::WritePrefsFile(dir, changed), "");
    EXPECT_FALSE(fs::exists(temporary));
    Preferences after;
    EXPECT_TRUE(app::ReadPrefsFile(dir, after).notes.empty());
    EXPECT_DOUBLE_EQ(after.Number(game::kPrefMusicVolume), 0.9);
}

TEST(PrefsFile, AWriteThatCannotReplaceTheFileSaysSoAndLeavesNoTemporaryFile) {
    const std::string dir = Folder();
    // This makes the preferences path itself a folder, and one with something in it, so the rename
    // onto it has to fail.
    fs::create_directories(FileIn(dir) + "/in the way");  // a folder where the file should be
    Preferences p;
    EXPECT_EQ(app::WritePrefsFile(dir, p), "cannot replace " + FileIn(dir) + " (the old file is left as it was)");
    // The temporary file was written before the rename failed, so the failing write has to remove
    // it itself.
    EXPECT_FALSE(fs::exists(FileIn(dir) + ".tmp"));
    EXPECT_TRUE(fs::is_directory(FileIn(dir) + "/in the way"));

    // Read, it is a file that cannot be used: the defaults, and a note.
    Preferences read;
    app::PrefsReading r = app::ReadPrefsFile(dir, read);
    // One note and no more: the folder is reported once. The check also guards the index below.
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0], FileIn(dir) + ": a folder, not a file; the defaults");
}

TEST(Preferences, ValuesKeepToTheirDeclaredRangeAndOnlyAChangeCallsTheSaver) {
    // This test needs no folder and so does not go through Folder(); without this call the keys
    // below would be undeclared and throw.
    game::RegisterGameClasses();
    Preferences p;
    int saves = 0;
    p.SetSaver([&saves](const Preferences&) { ++saves; });
    EXPECT_DOUBLE_EQ(p.Number(game::kPrefControlOpacity), 0.6) << "the declared default";
    p.SetNumber(game::kPrefControlOpacity, 0.05);
    EXPECT_DOUBLE_EQ(p.Number(game::kPrefControlOpacity), 0.2) << "the least";
    p.SetNumber(game::kPrefBestLevel, 7.6);
    EXPECT_DOUBLE_EQ(p.Number(game::kPrefBestLevel), 8.0) << "a whole number";
    // Two values were changed before this. The first call saves both at once, and the second finds
    // nothing new, so the count stays at 1.
    p.SaveIfChanged();
    p.SaveIfChanged();
    EXPECT_EQ(saves, 1);
    // The stored level is already 8, rounded from 7.6. A set is compared with the stored value, so
    // this one does not count as a change.
    p.SetNumber(game::kPrefBestLevel, 8);
    p.SaveIfChanged();
    EXPECT_EQ(saves, 1) << "the same value is no change";

    // A world's own default stands in for the declared one until a value is set.
    p.SetDefault(game::kPrefLeftHanded, 1.0);
    EXPECT_TRUE(p.Flag(game::kPrefLeftHanded));
    EXPECT_FALSE(p.IsSet(game::kPrefLeftHanded));
    p.SetFlag(game::kPrefLeftHanded, false);
    // Given again after the player's choice, because a default that arrives later must not win
    // over a value that was set, even when that value is false.
    p.SetDefault(game::kPrefLeftHanded, 1.0);
    EXPECT_FALSE(p.Flag(game::kPrefLeftHanded)) << "the player's own choice stays";

    EXPECT_THROW(p.Number("settings.nothing"), engine::PlatformFault) << "an undeclared key is a mistake";
    // NaN compares false with any bound, so a plain range check would let it through. It is
    // refused with a fault, not brought into the range.
    EXPECT_THROW(p.SetNumber(game::kPrefMusicVolume, std::nan("")), engine::PlatformFault);
}

TEST(PrefsFile, TheFolderNamesStayOneFolderEach) {
    struct Case {
        const char* preferences;
        const char* problem;
    };
    // Each name becomes one folder in a path, so a slash, a backslash or a leading dot could lead
    // elsewhere or hide it. In the raw literal, a\\b is JSON's escape for a single backslash.
    // ".hidden" has no slash, so it tests the dot alone.
    const Case cases[] = {
        {R"({"organization": "Arena", "application": "Arena"})", ""},
        {R"({"organization": "../up", "application": "Arena"})",
         "settings.preferences.organization: expected a folder's name (no slashes, no leading dot)"},
        {R"({"organization": "Arena", "application": "a\\b"})",
         "settings.preferences.application: expected a folder's name (no slashes, no leading dot)"},
        {R"({"organization": "Arena", "application": ".hidden"})",
         "settings.preferences.application: expected a folder's name (no slashes, no leading dot)"},
        {R"({"organization": "Arena"})", "settings.preferences: needs \"application\""},
        {R"({"organization": "Arena", "application": 7})", "settings.preferences.application: expected a string, got 7"},
        {R"({"organization": "Arena", "application": "Arena", "folder": "x"})",
         "settings.preferences.folder: unknown key"},
    };
    for (const Case& c : cases) {
        // The block is wrapped in a settings object because the reader takes the whole settings
        // and looks up "preferences" itself, which is why the refusals begin with
        // "settings.preferences".
        engine::Json settings = {{"preferences", engine::Json::parse(c.preferences)}};
        app::PrefsFolderNames names;
        EXPECT_EQ(app::ReadPrefsFolderNames(settings, names), c.problem) << c.preferences;
    }
    app::PrefsFolderNames names;
    // Settings without the block are refused too; no folder name is made up in its place.
    EXPECT_EQ(app::ReadPrefsFolderNames(engine::Json::object(), names),
              "settings.preferences: missing (the names of the folder they are kept in)");
}
