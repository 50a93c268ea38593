// The game in a phone's browser: reads the page's master volume and the
// player's settings (the game's own preferences file) from the browser's
// storage, loads and checks the level data from the data pack
// (/data, with the font in /fonts), opens the canvas and hands the frames
// to the browser's main loop. A broken data pack stops here with its
// one-line message on the page. There is no command line: the page always
// starts a player's game at the main menu, with a seed from the clock.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/prefs_file.h"
#include "engine/level_data.h"
#include "engine/preferences.h"
#include "engine/state_dump.h"
#include "engine/world.h"
#include "game/game_classes.h"
#include "game/player_prefs.h"
#include "web/browser_window.h"
#include "web/logic/preferences_file.h"
#include "web/web_storage.h"

namespace {

constexpr const char* kDataDir = "/data";
constexpr size_t kFrameCosts = 600;  // the last so many frames' costs, for the page's measurements

struct Game {
    engine::World world;
    web::BrowserWindow window;
    web::Preferences prefs;
    bool stored = false;  // the browser keeps the preferences
    std::vector<double> frameCosts = std::vector<double>(kFrameCosts, 0.0);
    uint64_t framesMeasured = 0;
};
Game* g_game = nullptr;  // lives as long as the page

// The page's message line (index.html): loading, a broken data pack, the end.
void ShowOnPage(const std::string& text) {
    EM_ASM({ if (Module.arenaShow) Module.arenaShow(UTF8ToString($0)); }, text.c_str());
}

void Frame() {
    Game& g = *g_game;
    double start = emscripten_get_now();
    uint64_t drawnBefore = g.window.framesDrawn();
    g.window.Frame(start / 1000.0);
    double cost = emscripten_get_now() - start;
    g.frameCosts[g.framesMeasured % kFrameCosts] = cost;
    ++g.framesMeasured;
    if (drawnBefore == 0 && g.window.framesDrawn() > 0) {
        // emscripten_get_now() is the page's clock: milliseconds since it began to load.
        std::fprintf(stderr, "web: main menu shown %.0f ms after the page began to load\n", emscripten_get_now());
        EM_ASM({ if (Module.arenaStarted) Module.arenaStarted(); });
    }
    if (g.window.quit()) {
        emscripten_cancel_main_loop();
        ShowOnPage("The game has ended. Reload the page to play again.");
    }
}

void Start(bool stored) {
    g_game = new Game();
    Game& g = *g_game;
    g.stored = stored;
    std::string note = web::LoadPreferences(web::kPreferencesFile, g.prefs);
    if (!note.empty()) std::fprintf(stderr, "note: %s\n", note.c_str());
    std::fprintf(stderr, "web: preferences: volume %.2f%s\n", g.prefs.Volume(),
                 stored ? "" : " (the browser keeps nothing)");

    engine::World& w = g.world;
    game::RegisterGameClasses();
    w.log().lineStream = stdout;  // the console
    w.log().errorStream = stderr;
    w.log().keepLines = false;
    std::string problem = engine::LoadLevelData(w, kDataDir);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        ShowOnPage(problem);
        return;
    }
    // The player's settings, best run and hints seen: the same file as on a
    // desktop, here in the browser's storage, synced after every save (a
    // file rewritten as it was read goes to the storage with the next one).
    app::OpenPrefs(w, web::kPreferencesDir, stderr);
    w.preferences().SetSaver([](const engine::Preferences& p) {
        std::string problem = app::WritePrefsFile(web::kPreferencesDir, p);
        if (!problem.empty()) {
            std::fprintf(stderr, "error: preferences: %s\n", problem.c_str());
            return;
        }
        std::fprintf(stderr, "web: settings saved: music %.2f, effects %.2f\n", p.Number(game::kPrefMusicVolume),
                     p.Number(game::kPrefEffectsVolume));
        if (g_game && g_game->stored) web::SyncStorage();
    });
    std::fprintf(stderr, "web: settings: music %.2f, effects %.2f\n", w.preferences().Number(game::kPrefMusicVolume),
                 w.preferences().Number(game::kPrefEffectsVolume));

    auto seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007u;
    w.random().Seed(seed);
    std::fprintf(stderr, "seed: %llu\n", static_cast<unsigned long long>(seed));
    w.LoadScene(0);

    if (!g.window.Open(w, kDataDir)) {
        // The window wrote its one line to the console: the page shows it.
        EM_ASM({ if (Module.arenaShow) Module.arenaShow(Module.arenaLastError || "The game could not open its window."); });
        return;
    }
    g.window.SetVolume(g.prefs.Volume());
    emscripten_set_main_loop(Frame, 0, 0);  // the browser's animation frames
}

}  // namespace

// For the page (and its tests): the master volume, kept in the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_set_volume(float volume) {
    if (!g_game) return;
    Game& g = *g_game;
    g.prefs.SetVolume(volume);
    g.window.SetVolume(g.prefs.Volume());
    std::string problem = web::SavePreferences(web::kPreferencesFile, g.prefs);
    if (!problem.empty()) {
        std::fprintf(stderr, "error: %s\n", problem.c_str());
        return;
    }
    std::fprintf(stderr, "web: volume %.2f saved\n", g.prefs.Volume());
    if (g.stored) web::SyncStorage();
}

extern "C" EMSCRIPTEN_KEEPALIVE float arena_volume() { return g_game ? g_game->prefs.Volume() : 1.0f; }

// The state of every live object, as headless runs dump it, as one console line.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_print_state() {
    if (!g_game) return;
    std::printf("state: %s\n", engine::DumpWorld(g_game->world).dump().c_str());
    std::fflush(stdout);
}

// The UI buttons on the screen, in CSS pixels, as one console line.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_print_buttons() {
    if (!g_game) return;
    std::printf("buttons: %s\n", g_game->window.ButtonsJson().c_str());
    std::fflush(stdout);
}

// The frames measured and the world's steps run so far, and the cost in
// milliseconds of one of the last 600 frames (0 the oldest kept).
extern "C" EMSCRIPTEN_KEEPALIVE double arena_frames_measured() {
    return g_game ? static_cast<double>(g_game->framesMeasured) : 0.0;
}
extern "C" EMSCRIPTEN_KEEPALIVE double arena_steps_run() {
    return g_game ? static_cast<double>(g_game->world.frame()) : 0.0;
}
extern "C" EMSCRIPTEN_KEEPALIVE double arena_frame_cost_ms(int i) {
    if (!g_game || i < 0 || static_cast<size_t>(i) >= kFrameCosts) return -1.0;
    Game& g = *g_game;
    uint64_t kept = g.framesMeasured < kFrameCosts ? g.framesMeasured : kFrameCosts;
    if (static_cast<uint64_t>(i) >= kept) return -1.0;
    uint64_t oldest = g.framesMeasured - kept;
    return g.frameCosts[(oldest + static_cast<uint64_t>(i)) % kFrameCosts];
}

int main() {
    web::OpenStorage(Start);
    return 0;  // the runtime stays: the storage's answer and the frames follow
}
