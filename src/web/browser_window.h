// The game in the browser's canvas: the frontend's window in its phases
// (game_window.h), one frame per animation frame of the page, plus what a
// page needs beyond a desktop window: SDL follows the canvas that the page
// sizes, the keys stay on the canvas, and a page that goes out of sight is
// the app going to the background (the game pauses itself and stays
// paused when the page comes back). Nothing blocks: the browser owns the loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/world.h"

union SDL_Event;
namespace frontend {
class GameWindow;
}

namespace web {

class BrowserWindow {
public:
    BrowserWindow();
    ~BrowserWindow();
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    // Opens the window on the page's canvas with the controls and UI
    // settings beside the level data; false when it failed (its line went
    // to the console).
    bool Open(engine::World& world, const std::string& dataDir);

    // One animation frame; `now` in seconds (the page's clock).
    void Frame(double now);

    // The game asked to quit (the main menu's Quit button).
    bool quit() const;

    // The master volume 0..1, over every sound.
    void SetVolume(float volume);

    // Frames drawn since the first scene loaded (the first shows the main menu).
    uint64_t framesDrawn() const { return framesDrawn_; }

    // The UI buttons as last drawn, in the page's CSS pixels (y down):
    // [{"name", "x", "y", "w", "h"}], for the page's tests.
    std::string ButtonsJson() const;

private:
    static int Watch(void* self, SDL_Event* e);

    engine::World* world_ = nullptr;
    std::unique_ptr<frontend::GameWindow> window_;
    double last_ = -1.0;  // the page's clock at the last frame
    bool hidden_ = false;
    bool quit_ = false;
    uint64_t framesDrawn_ = 0;
};

}  // namespace web
