// The game in the browser's canvas (see browser_window.h). The phases are
// the desktop window's, called from the page's animation frames instead of
// a loop of its own. Events never step the world: a page that is hidden
// presses the pause button, and the one step that lets the pause take hold
// runs after the events, before the scene is read again.
#include "web/browser_window.h"

#include <SDL.h>
#include <SDL_mixer.h>  // the master volume over every channel

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/level_data.h"
#include "frontend/audio_mixer.h"
#include "frontend/keys_and_pads.h"
#include "frontend/logic/banner_strips.h"
#include "frontend/logic/controls_layout.h"
#include "frontend/logic/device_input.h"
#include "frontend/logic/draw_list.h"
#include "frontend/logic/frame_clock.h"
#include "frontend/logic/ui_focus.h"
#include "frontend/shapes.h"
#include "frontend/sprite_drawer.h"
#include "frontend/text_drawer.h"
#include "frontend/touch_controls.h"
#include "frontend/ui_drawer.h"

namespace web {

using namespace frontend;

namespace {

// The UI settings of the project ("ui" in the settings of project.json).
struct UiSettings {
    std::string font = "DejaVu Sans";
    float referenceHeight = 720.0f;
};

std::string ReadUiSettings(engine::World& world, UiSettings& out) {
    const engine::Json& settings = world.settings();
    if (!settings.contains("ui")) return "";
    const engine::Json& ui = settings["ui"];
    if (!ui.is_object()) return "settings.ui: expected an object";
    if (ui.contains("font")) {
        if (!ui["font"].is_string() || ui["font"].get<std::string>().empty())
            return "settings.ui.font: expected a font name such as \"DejaVu Sans\"";
        out.font = ui["font"].get<std::string>();
    }
    if (ui.contains("referenceHeight")) {
        if (!ui["referenceHeight"].is_number() || ui["referenceHeight"].get<double>() < 100.0 ||
            ui["referenceHeight"].get<double>() > 10000.0)
            return "settings.ui.referenceHeight: expected a number of pixels in 100..10000";
        out.referenceHeight = ui["referenceHeight"].get<float>();
    }
    return "";
}

// The controls file beside the level data, or the usual controls.
std::string ReadControls(const std::string& dataDir, ControlsLayout& out) {
    out = DefaultControls();
    std::string file = dataDir + "/controls.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return "";
    try {
        std::string problem = ParseControls(engine::ReadJsonFile(file), out);
        return problem.empty() ? "" : file + ": " + problem;
    } catch (const engine::DataError& e) {
        return e.message;
    }
}

}  // namespace

struct BrowserWindow::State {
    engine::World* world = nullptr;
    ControlsLayout layout;
    UiSettings ui;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SpriteDrawer> sprites;
    std::unique_ptr<TextDrawer> text;
    std::unique_ptr<UiDrawer> widgets;
    std::unique_ptr<AudioMixer> audio;
    std::unique_ptr<DeviceInput> devices;
    std::unique_ptr<TouchControls> touch;
    std::unique_ptr<KeysAndPads> keys;

    // What the screen shows: read from the world after the steps.
    float w = 0.0f, h = 0.0f;
    View view;
    float referenceHeight = 720.0f;
    engine::Color background{0.06f, 0.06f, 0.09f, 1};
    std::vector<SpriteItem> spriteItems;
    std::vector<WidgetItem> worldWidgets, screenWidgets;
    std::vector<ButtonPlace> buttons;
    std::vector<BannerStrip> banners;
    float bannerScale = 1.0f;

    FrameClock clock;
    double last = -1.0;          // the page's clock at the last frame
    engine::ObjectRef focus;     // the UI button the keys or a gamepad have focused
    bool keysUsed = false;       // the last input came from keys or a gamepad
    bool menu = false;           // the keys move the focus instead of the player
    bool hidden = false;         // the page is not shown: nothing steps
    bool pauseNow = false;       // the page was hidden: one step lets the pause take hold
    bool resized = true;         // draw even without a step
    bool quit = false;
    uint64_t framesDrawn = 0;
    uint64_t stepsRun = 0;
    std::vector<FocusPoint> focusPoints;
    std::vector<engine::ObjectRef> focusButtons;
    UiHighlights highlights;

    ~State() {
        SDL_DelEventWatch(&State::Watch, this);
        if (world) {
            world->input().SetSource(nullptr);
            world->audio().SetSink(nullptr);
        }
        keys.reset();
        touch.reset();
        audio.reset();
        widgets.reset();
        text.reset();
        sprites.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void ReadScene() {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        w = static_cast<float>(ow);
        h = static_cast<float>(oh);
        std::vector<engine::GameObject*> live = world->LiveObjects();
        engine::GameObject* camera = FindCameraObject(live);
        view = MakeView(camera, w, h);
        background = camera ? camera->GetComponent<engine::Camera>()->background
                            : engine::Color{0.06f, 0.06f, 0.09f, 1};
        referenceHeight = FittedReferenceHeight(ui.referenceHeight, w, h);
        CollectSprites(live, spriteItems);
        CollectWidgets(live, worldWidgets, screenWidgets);
        PlaceButtons(worldWidgets, screenWidgets, view, referenceHeight, buttons);
        // The ad services' banners along the bottom edge; the controls stay above them.
        bannerScale = BannerScale(w, h, ui.referenceHeight);
        banners = PlaceBannerStrips(ShownBanners(*world), w, h, bannerScale);
        touch->Update(*world, w, h, ui.referenceHeight, buttons, StripsHeight(banners, h));
        focusPoints.clear();
        focusButtons.clear();
        for (const ButtonPlace& b : buttons)
            if (b.button->interactable) {
                focusPoints.push_back({b.box.x + b.box.w * 0.5f, b.box.y + b.box.h * 0.5f});
                focusButtons.emplace_back(&b.button->gameObject());
            }
        bool nowMenu = !touch->active() && !focusButtons.empty();
        if (nowMenu != menu) keys->ReleaseAll();
        menu = nowMenu;
        if (!menu) focus = engine::ObjectRef();
    }

    int FocusIndex() const {
        for (size_t i = 0; i < focusButtons.size(); ++i)
            if (focusButtons[i].get() && focusButtons[i].get() == focus.get()) return static_cast<int>(i);
        return -1;
    }

    void Pause() {
        // The pause button is pressed only where the scene shows it.
        if (world->Find(layout.pauseButton)) {
            devices->Click(layout.pauseButton);
            pauseNow = true;
        }
        devices->ReleaseAll();
        touch->ReleaseAll();
        keys->ReleaseAll();
        audio->SetMuted(true);
    }

    void Resume() {
        audio->SetMuted(false);
        clock.Reset();  // the time spent away is not caught up
        last = -1.0;
    }

    // The page going out of sight is heard at once, as the browser tells it,
    // not at the next animation frame (none comes while it is hidden): the
    // sound stops now, and the pause button is pressed for the next step.
    static int Watch(void* self, SDL_Event* e) {
        State& s = *static_cast<State*>(self);
        if (e->type != SDL_WINDOWEVENT) return 0;
        if (e->window.event == SDL_WINDOWEVENT_HIDDEN && !s.hidden) {
            s.hidden = true;
            s.Pause();
        } else if (e->window.event == SDL_WINDOWEVENT_SHOWN && s.hidden) {
            s.hidden = false;
            s.Resume();
        }
        return 0;
    }

    void HandleEvent(const SDL_Event& e) {
        switch (e.type) {
            case SDL_WINDOWEVENT:  // hidden and shown: see Watch
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    resized = true;
                return;
            case SDL_FINGERDOWN:
                touch->Down(e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h);
                keysUsed = false;
                return;
            case SDL_FINGERMOTION:
                touch->Move(e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h);
                return;
            case SDL_FINGERUP: touch->Up(e.tfinger.touchId, e.tfinger.fingerId); return;
            default: break;
        }
        int winW = 1, winH = 1;
        SDL_GetWindowSize(window, &winW, &winH);
        float sx = w / static_cast<float>(winW), sy = h / static_cast<float>(winH);
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                touch->Down(-1, 0, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy);
                keysUsed = false;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                touch->Move(-1, 0, static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                touch->Up(-1, 0);
                break;
            default: {
                MenuAction a = keys->Handle(e, menu, *world);
                if (!a.used) break;
                keysUsed = true;
                touch->Hide();
                if (!menu) break;
                int f = FocusIndex();
                if (a.dx != 0 || a.dy != 0) {
                    int next = NextFocus(focusPoints, f, a.dx, a.dy);
                    if (next >= 0) focus = focusButtons[static_cast<size_t>(next)];
                } else if (a.press && f >= 0) {
                    devices->Click(focusButtons[static_cast<size_t>(f)].get()->name());
                } else if (a.press && !focusButtons.empty() && focusButtons.front().get()) {
                    focus = focusButtons.front();
                }
                break;
            }
        }
    }

    void Draw() {
        Rgba c = ToRgba(background.r, background.g, background.b, 1.0f);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer);
        sprites->DrawSprites(view, spriteItems);
        touch->PressedButtons(highlights.pressed);
        int f = FocusIndex();
        highlights.focused = nullptr;
        if (menu && keysUsed && f >= 0)
            if (engine::GameObject* o = focusButtons[static_cast<size_t>(f)].get())
                highlights.focused = o->GetComponent<engine::Button>();
        widgets->DrawWidgets(worldWidgets, view, referenceHeight, highlights);
        widgets->DrawWidgets(screenWidgets, view, referenceHeight, highlights);
        touch->Draw(renderer, *sprites, *text);
        widgets->DrawBanners(banners, bannerScale);
        text->EndFrame();
        SDL_RenderPresent(renderer);
        ++framesDrawn;
    }
};

BrowserWindow::BrowserWindow() : s_(std::make_unique<State>()) {}
BrowserWindow::~BrowserWindow() = default;

std::string BrowserWindow::Open(engine::World& world, const std::string& dataDir) {
    State& s = *s_;
    std::string problem = ReadControls(dataDir, s.layout);
    if (problem.empty()) {
        problem = ReadUiSettings(world, s.ui);
        if (!problem.empty()) problem = dataDir + "/project.json: " + problem;
    }
    if (!problem.empty()) return problem;

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // crisp pixel art
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");          // the mouse is not a finger...
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");          // ...and fingers' mouse copies are ignored
    // The page's keys stay the page's (reload, zoom, typing in the address bar).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::string("cannot open the canvas: ") + SDL_GetError();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "note: no game controllers: %s\n", SDL_GetError());
    // The page's stylesheet sizes the canvas to the screen; SDL follows it
    // (in either orientation) and draws at the device's own pixel density.
    s.window = SDL_CreateWindow("Arena", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) return std::string("cannot open the canvas: ") + SDL_GetError();
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) return std::string("cannot draw on the canvas: ") + SDL_GetError();
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    int outW = 0, outH = 0;
    if (SDL_GetRendererInfo(s.renderer, &info) == 0 && SDL_GetRendererOutputSize(s.renderer, &outW, &outH) == 0)
        std::fprintf(stderr, "window: %s renderer, %dx%d pixels\n", info.name, outW, outH);

    s.world = &world;
    s.sprites = std::make_unique<SpriteDrawer>();
    problem = s.sprites->Build(s.renderer, world.assets());
    if (!problem.empty()) std::fprintf(stderr, "arena: %s (sprites show as boxes)\n", problem.c_str());
    s.text = std::make_unique<TextDrawer>();
    problem = s.text->Open(s.renderer, s.ui.font);
    if (!problem.empty()) std::fprintf(stderr, "arena: %s (no text is drawn)\n", problem.c_str());
    s.widgets = std::make_unique<UiDrawer>(s.renderer, *s.sprites, *s.text);

    // The browser holds the sound until the player's first touch or key;
    // the page resumes it then (index.html), and the mixer plays from there.
    s.audio = std::make_unique<AudioMixer>();
    problem = s.audio->Open(world.assets());
    if (problem.empty()) {
        world.audio().SetSink(s.audio.get());
    } else {
        std::fprintf(stderr, "arena: %s; the game runs silent\n", problem.c_str());
    }

    s.devices = std::make_unique<DeviceInput>();
    s.devices->SetAxisNames(s.layout.joystick.horizontal, s.layout.joystick.vertical);
    world.input().SetSource(s.devices.get());
    s.touch = std::make_unique<TouchControls>(s.layout, *s.devices);
    s.keys = std::make_unique<KeysAndPads>(s.layout, *s.devices);
    problem = s.keys->Bind();
    if (!problem.empty()) return dataDir + "/controls.json: " + problem;
    s.ReadScene();
    SDL_AddEventWatch(&State::Watch, &s);
    return "";
}

void BrowserWindow::Frame(double now) {
    State& s = *s_;
    if (s.quit) return;
    // --- Events ---
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) s.quit = true;
        s.HandleEvent(e);
    }
    // --- Steps ---
    int steps = 0;
    if (s.pauseNow) {
        s.pauseNow = false;
        s.world->Step();  // the pause takes hold before the page sleeps
        steps = 1;
    } else if (!s.hidden) {
        double elapsed = s.last < 0.0 ? 0.0 : now - s.last;
        steps = s.clock.Advance(elapsed);
        if (s.stepsRun == 0) steps = 1;  // the first step loads the first scene: the first picture shows it
        for (int i = 0; i < steps && !s.world->quitRequested(); ++i) s.world->Step();
    }
    s.stepsRun += static_cast<uint64_t>(steps);
    s.last = now;
    if (s.world->quitRequested()) s.quit = true;
    // --- Drawing: the world as it stands after the steps; a frame without
    // a step (a display faster than 60 Hz) keeps the last picture. ---
    if (s.stepsRun == 0 || (steps == 0 && !s.resized)) return;  // before the first scene there is nothing to show
    s.resized = false;
    s.ReadScene();
    s.audio->SetListener(s.view.centerX, s.w * 0.5f / s.view.pixelsPerUnit);
    s.Draw();
}

bool BrowserWindow::quit() const { return s_->quit; }

void BrowserWindow::SetVolume(float volume) {
    if (s_->audio && s_->audio->open()) Mix_MasterVolume(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

uint64_t BrowserWindow::framesDrawn() const { return s_->framesDrawn; }
uint64_t BrowserWindow::stepsRun() const { return s_->stepsRun; }

std::string BrowserWindow::ButtonsJson() const {
    const State& s = *s_;
    engine::Json out = engine::Json::array();
    if (!s.window) return out.dump();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(s.window, &winW, &winH);
    float sx = static_cast<float>(winW) / std::max(1.0f, s.w), sy = static_cast<float>(winH) / std::max(1.0f, s.h);
    for (const ButtonPlace& b : s.buttons)
        out.push_back({{"name", b.button->gameObject().name()},
                       {"x", b.box.x * sx}, {"y", b.box.y * sy}, {"w", b.box.w * sx}, {"h", b.box.h * sy}});
    return out.dump();
}

}  // namespace web
