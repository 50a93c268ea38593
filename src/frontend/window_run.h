// The game in a window: SDL2 drawing, sound and input around the world's
// fixed steps. The frontend reads the world and feeds it input; it decides
// nothing about play.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/input.h"
#include "engine/world.h"

namespace frontend {

struct WindowOptions {
    std::string dataDir;                  // where controls.json lies, beside the level data
    int width = 1280, height = 720;       // window size
    uint64_t stepLimit = UINT64_MAX;      // with fixedSteps: run exactly this many steps
    bool fixedSteps = false;              // one step per frame, no real-time pacing (repeatable pictures)
    engine::InputSource* script = nullptr;  // the run's own input (script or bot); its clicks still count
    bool scriptDrives = false;            // the script (or bot) plays instead of the devices
    std::string screenshotFile;           // the last frame as PNG, when set
    std::string deviceScriptFile;         // recorded finger and mouse events (device_script.h), when set
    // Called once the window has put its own input source in (to record it).
    std::function<void()> inputReady;
};

// Exit codes, as the executable's.
constexpr int kWindowOk = 0;
constexpr int kWindowCannotOpen = 1;
constexpr int kWindowBadData = 2;
constexpr int kWindowCannotWrite = 3;

// Runs until the window closes, the game quits or the steps are done.
int RunWindow(engine::World& world, const WindowOptions& options);

// The user's own folder for the game's preferences, SDL's for these names
// (made if need be); "" when the system has none.
std::string UserPrefsFolder(const std::string& organization, const std::string& application);

}  // namespace frontend
