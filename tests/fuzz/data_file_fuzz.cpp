// libFuzzer target: one level-data file at a time, read by the loader with
// the game's own sprites, clips and sounds around it, and a scene that
// loads played for a second; or the window's controls file, placed on a
// screen once it reads. The first byte picks the kind of file (see
// kKinds); the rest is its text. A refusal is the expected end of most
// inputs; a crash, an abort, a library exception or a hang is a finding.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/level_data.h"
#include "engine/world.h"
#include "frontend/logic/controls_layout.h"
#include "game/game_classes.h"

namespace {

enum Kind { kProject, kSprites, kAnimations, kSounds, kTemplates, kScene, kControls, kKinds };

std::string DataDir() {
    const char* dir = std::getenv("ARENA_FUZZ_DATA");
    return dir ? dir : ARENA_SOURCE_DATA;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game's own data, read once: what a fuzzed file may refer to.
struct Base {
    engine::World world;
    std::string project;
    std::vector<std::pair<std::string, std::string>> templates;  // file name, text

    Base() {
        game::RegisterGameClasses();
        std::string dir = DataDir();
        project = ReadText(dir + "/project.json");
        std::string problem = engine::LoadLevelData(world, dir);
        if (!problem.empty()) {
            std::fprintf(stderr, "fuzz: the game's data does not load: %s\n", problem.c_str());
            std::abort();
        }
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(dir + "/templates"))
            if (e.path().extension() == ".json") files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
        for (const std::string& f : files) templates.push_back({f, ReadText(f)});
    }
};

Base& TheBase() {
    static Base base;
    return base;
}

// A world with the base's project and assets (clips keep pointing into
// the base's, which lives as long as the fuzzer).
void Prepare(engine::World& w, engine::LevelLoader& loader, bool withProject) {
    if (withProject) loader.ReadProject(engine::ParseDocument(TheBase().project, "project.json"));
    w.assets() = TheBase().world.assets();
}

void Play(engine::World& w, int steps) {
    for (int i = 0; i < steps; ++i) w.Step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Base& base = TheBase();
    auto kind = static_cast<Kind>(data[0] % kKinds);
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (kind == kControls) {
        frontend::ControlsLayout layout;
        try {
            if (frontend::ParseControls(engine::ParseDocument(text, "controls.json"), layout).empty())
                frontend::PlaceControls(layout, 1280.0f, 720.0f, 720.0f, 50.0f);
        } catch (const engine::DataError&) {
        }
        return 0;
    }
    engine::World w;
    w.log().keepLines = false;
    try {
        engine::LevelLoader loader(w);
        switch (kind) {
            case kProject:
                loader.ReadProject(engine::ParseDocument(text, "project.json"));
                break;
            case kSprites:
                loader.ReadSprites(text, "sprites.txt");
                break;
            case kAnimations:
                loader.ReadProject(engine::ParseDocument(base.project, "project.json"));
                w.assets().frames = base.world.assets().frames;
                loader.ReadAnimations(engine::ParseDocument(text, "animations.json"));
                break;
            case kSounds:
                loader.ReadSounds(engine::ParseDocument(text, "sounds.json"));
                break;
            case kTemplates:
                Prepare(w, loader, true);
                loader.ReadTemplates(engine::ParseDocument(text, "templates.json"));
                break;
            case kScene:
                Prepare(w, loader, true);
                // The game's templates, each file's in turn, then the fuzzed scene.
                for (const auto& [file, t] : base.templates) loader.ReadTemplates(engine::ParseDocument(t, file));
                loader.ReadScene(engine::ParseDocument(text, "Fuzzed.json"), "Fuzzed");
                break;
            case kControls:
            case kKinds:
                break;
        }
        loader.Finish();
    } catch (const engine::DataError&) {
        return 0;  // refused: the usual end
    }
    // It loaded: play it, so that its numbers reach physics and drawing's data.
    if (kind == kScene) {
        w.LoadScene("Fuzzed");
        Play(w, 60);
    } else if (kind == kTemplates) {
        for (const auto& [name, t] : w.templates()) w.Instantiate(t, {0, 0, 0}, 0.0f);
        Play(w, 60);
    }
    return 0;
}
