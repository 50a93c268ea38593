// The game in the browser's canvas: the desktop window's drawing, sound and
// input (the frontend's drawers, mixer, on-screen controls, keys and
// gamepads) in phases that the browser's main loop calls once per
// animation frame: the events since the last frame, the fixed 1/60 s world
// steps that the frame clock allows, then one drawing of the world as it
// stands. Nothing blocks: the browser owns the loop.
#pragma once

#include <memory>
#include <string>

#include "engine/world.h"

namespace web {

class BrowserWindow {
public:
    BrowserWindow();
    ~BrowserWindow();
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    // Reads the controls and UI settings beside the level data and opens
    // SDL on the page's canvas; returns "" or the one-line problem.
    std::string Open(engine::World& world, const std::string& dataDir);

    // One animation frame; `now` in seconds (the page's clock).
    void Frame(double now);

    // The game asked to quit (the main menu's Quit button).
    bool quit() const;

    // The master volume 0..1 (the mixer's, over every sound).
    void SetVolume(float volume);

    // Frames drawn so far (the first one shows the first scene: the main
    // menu), and the world's steps run so far.
    uint64_t framesDrawn() const;
    uint64_t stepsRun() const;

    // The UI buttons as last drawn, in the page's CSS pixels (y down):
    // [{"name", "x", "y", "w", "h"}], for the page's tests.
    std::string ButtonsJson() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace web
