// The game in a desktop window: the window's frames in a loop that paces
// itself, at most one picture per world step (battery first). With
// --frames or --seconds it runs exactly that many steps, one per frame and
// without waiting for real time, so screenshots repeat.
#include "frontend/window_run.h"

#include <SDL.h>

#include "frontend/game_window.h"

namespace frontend {

namespace {
constexpr double kFrameCap = 1.0 / 60.0;  // no new picture without a new step: spare the battery
}

int RunWindow(engine::World& world, const WindowOptions& options) {
    GameWindow window(world, options);
    int code = window.Open();
    if (code != kWindowOk) return code;

    Uint64 last = SDL_GetPerformanceCounter();
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    double deadline = 0.0;
    for (;;) {
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) * tick;
        last = now;
        if (!window.RunFrame(elapsed)) break;
        if (options.fixedSteps) continue;
        if (window.minimized()) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        // At most one picture per step: wait out the rest of the frame.
        double t = static_cast<double>(SDL_GetPerformanceCounter()) * tick;
        deadline = t - deadline > kFrameCap * 2 ? t + kFrameCap : deadline + kFrameCap;
        double wait = deadline - t - 0.001;
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return window.Close();
}

std::string UserPrefsFolder(const std::string& organization, const std::string& application) {
    char* path = SDL_GetPrefPath(organization.c_str(), application.c_str());
    if (!path) return "";
    std::string folder = path;
    SDL_free(path);
    return folder;
}

}  // namespace frontend
