// The player's preferences file: a round trip, what a missing, corrupt or
// foreign file gives (the defaults, with a note for the latter two), the
// volume's bounds, and a save that cannot finish leaving the old file whole.
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "web/logic/preferences_file.h"

namespace fs = std::filesystem;

namespace {

class PreferencesFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("arena-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = (dir_ / "preferences.json").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    std::string Read() {
        std::ifstream in(file_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
    std::string file_;
};

TEST_F(PreferencesFile, SavedVolumeReadsBack) {
    web::Preferences p;
    p.SetVolume(0.3f);
    p.values["other"] = "kept";  // values the browser does not know stay in the file
    ASSERT_EQ(web::SavePreferences(file_, p), "");
    EXPECT_FALSE(fs::exists(file_ + ".tmp"));
    web::Preferences back;
    EXPECT_EQ(web::LoadPreferences(file_, back), "");
    EXPECT_FLOAT_EQ(back.Volume(), 0.3f);
    EXPECT_EQ(back.values["other"], "kept");
}

TEST_F(PreferencesFile, MissingFileGivesTheDefaultsWithoutANote) {
    web::Preferences p;
    p.SetVolume(0.2f);
    EXPECT_EQ(web::LoadPreferences(file_, p), "");
    EXPECT_FLOAT_EQ(p.Volume(), 1.0f);
}

TEST_F(PreferencesFile, BrokenFilesGiveTheDefaultsWithANote) {
    struct Case {
        const char* text;
        const char* note;
    };
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"volume\": 0.4", "not JSON"},
        {"\xff\xfe garbage", "not JSON"},
        {"[0.4]", "not a JSON object"},
        {"0.4", "not a JSON object"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        web::Preferences p;
        p.SetVolume(0.1f);
        std::string note = web::LoadPreferences(file_, p);
        EXPECT_NE(note.find(c.note), std::string::npos) << c.text << " -> " << note;
        EXPECT_NE(note.find(file_), std::string::npos) << note;
        EXPECT_FLOAT_EQ(p.Volume(), 1.0f) << c.text;
        // The next save replaces the broken file whole.
        p.SetVolume(0.6f);
        ASSERT_EQ(web::SavePreferences(file_, p), "");
        web::Preferences back;
        EXPECT_EQ(web::LoadPreferences(file_, back), "");
        EXPECT_FLOAT_EQ(back.Volume(), 0.6f);
    }
}

TEST_F(PreferencesFile, VolumeStaysWithinItsBounds) {
    struct Case {
        const char* json;
        float volume;
    };
    const Case read[] = {
        {"{}", 1.0f},          {"{\"volume\": 0}", 0.0f},     {"{\"volume\": 0.25}", 0.25f},
        {"{\"volume\": 7}", 1.0f}, {"{\"volume\": -2}", 0.0f}, {"{\"volume\": \"loud\"}", 1.0f},
        {"{\"volume\": null}", 1.0f},
    };
    for (const Case& c : read) {
        Write(c.json);
        web::Preferences p;
        EXPECT_EQ(web::LoadPreferences(file_, p), "") << c.json;
        EXPECT_FLOAT_EQ(p.Volume(), c.volume) << c.json;
    }
    web::Preferences p;
    p.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(p.Volume(), 1.0f);
    p.SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(p.Volume(), 0.0f);
    p.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(p.Volume(), 1.0f);
    EXPECT_TRUE(p.values["volume"].is_number());  // never a NaN in the file
}

TEST_F(PreferencesFile, SaveThatCannotFinishLeavesTheOldFile) {
    web::Preferences old;
    old.SetVolume(0.4f);
    ASSERT_EQ(web::SavePreferences(file_, old), "");
    std::string before = Read();
    // The temporary file cannot be made: a folder stands in its place.
    fs::create_directory(file_ + ".tmp");
    web::Preferences next;
    next.SetVolume(0.9f);
    std::string problem = web::SavePreferences(file_, next);
    EXPECT_NE(problem.find("cannot write the preferences"), std::string::npos) << problem;
    EXPECT_EQ(Read(), before);
    fs::remove(file_ + ".tmp");
    // Nor into a folder that is not there.
    EXPECT_NE(web::SavePreferences((dir_ / "gone" / "preferences.json").string(), next), "");
}

}  // namespace
