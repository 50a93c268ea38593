// The game in the browser's canvas (see browser_window.h).
#include "web/browser_window.h"

#include <SDL.h>
#include <emscripten/html5.h>  // the device's pixel ratio, which SDL draws the canvas at

#include "engine/level_data.h"
#include "frontend/game_window.h"
#include "frontend/logic/frame_clock.h"

namespace web {

BrowserWindow::BrowserWindow() = default;

BrowserWindow::~BrowserWindow() {
    if (window_) {
        SDL_DelEventWatch(&BrowserWindow::Watch, this);
        window_->Close();
    }
}

bool BrowserWindow::Open(engine::World& world, const std::string& dataDir) {
    world_ = &world;
    // The page's keys stay the page's (reload, zoom, the address bar); the
    // canvas takes the game's (index.html gives it the focus).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    frontend::WindowOptions options;
    options.dataDir = dataDir;  // the page's stylesheet sizes the canvas, and SDL follows it
    window_ = std::make_unique<frontend::GameWindow>(world, options);
    if (window_->Open() != frontend::kWindowOk) return false;
    SDL_AddEventWatch(&BrowserWindow::Watch, this);
    return true;
}

// The page going out of sight is heard as the browser tells it (no
// animation frame comes while it is hidden): it becomes the app's going to
// the background and coming back, which the window handles at its next frame.
int BrowserWindow::Watch(void* self, SDL_Event* e) {
    BrowserWindow& b = *static_cast<BrowserWindow*>(self);
    if (e->type != SDL_WINDOWEVENT) return 0;
    SDL_Event app{};
    if (e->window.event == SDL_WINDOWEVENT_HIDDEN && !b.hidden_) {
        b.hidden_ = true;
        app.type = SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&app);
    } else if (e->window.event == SDL_WINDOWEVENT_SHOWN && b.hidden_) {
        b.hidden_ = false;
        b.last_ = -1.0;  // the time away is not caught up
        app.type = SDL_APP_DIDENTERFOREGROUND;
        SDL_PushEvent(&app);
    }
    return 0;
}

void BrowserWindow::Frame(double now) {
    if (quit_ || !window_) return;
    // The first frame runs one step, which loads the first scene, so that
    // the first picture shows it.
    double elapsed = last_ < 0.0 ? frontend::FrameClock::kStep : now - last_;
    last_ = now;
    if (!window_->RunFrame(elapsed)) quit_ = true;
    if (world_->frame() > 0) ++framesDrawn_;
}

bool BrowserWindow::quit() const { return quit_; }

void BrowserWindow::SetVolume(float volume) {
    if (window_) window_->SetVolume(volume);
}

std::string BrowserWindow::ButtonsJson() const {
    engine::Json out = engine::Json::array();
    if (!window_) return out.dump();
    const auto css = static_cast<float>(1.0 / emscripten_get_device_pixel_ratio());
    for (const frontend::ButtonPlace& b : window_->scene().buttons)
        out.push_back({{"name", b.button->gameObject().name()},
                       {"x", b.box.x * css}, {"y", b.box.y * css}, {"w", b.box.w * css}, {"h", b.box.h * css}});
    return out.dump();
}

}  // namespace web
