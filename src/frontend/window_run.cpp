// The game in a window: opens SDL, reads the controls and the UI settings,
// then runs the loop: events in, fixed world steps from the frame clock,
// then one drawing of what the world holds (drawing never changes it).
// With --frames or --seconds it runs exactly that many steps, one per
// frame and without waiting for real time, so screenshots repeat.
#include "frontend/window_run.h"

#include "engine/level_data.h"
#include "frontend/logic/device_script.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/level_data.h"
#include "engine/world.h"
#include "frontend/audio_mixer.h"
#include "frontend/keys_and_pads.h"
#include "frontend/logic/banner_strips.h"
#include "frontend/logic/controls_layout.h"
#include "frontend/logic/device_input.h"
#include "frontend/logic/draw_list.h"
#include "frontend/logic/frame_clock.h"
#include "frontend/logic/ui_focus.h"
#include "frontend/screenshot.h"
#include "frontend/shapes.h"
#include "frontend/sprite_drawer.h"
#include "frontend/text_drawer.h"
#include "frontend/touch_controls.h"
#include "frontend/ui_drawer.h"

namespace frontend {

namespace {

constexpr double kFrameCap = 1.0 / 60.0;  // no new picture without a new step: spare the battery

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

// SDL's window and renderer, closed in the right order.
struct Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Sdl() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// What the screen shows this frame: read from the world, reused between frames.
struct Scene {
    float w = 0.0f, h = 0.0f;
    View view;
    float referenceHeight = 720.0f;
    std::vector<SpriteItem> sprites;
    std::vector<WidgetItem> worldWidgets, screenWidgets;
    std::vector<ButtonPlace> buttons;

    void Read(engine::World& world, SDL_Renderer* renderer, float designHeight) {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        w = static_cast<float>(ow);
        h = static_cast<float>(oh);
        std::vector<engine::GameObject*> live = world.LiveObjects();
        engine::GameObject* camera = FindCameraObject(live);
        view = MakeView(camera, w, h);
        background = camera ? camera->GetComponent<engine::Camera>()->background : engine::Color{0.06f, 0.06f, 0.09f, 1};
        referenceHeight = FittedReferenceHeight(designHeight, w, h);
        CollectSprites(live, sprites);
        CollectWidgets(live, worldWidgets, screenWidgets);
        PlaceButtons(worldWidgets, screenWidgets, view, referenceHeight, buttons);
    }
    engine::Color background;
};

}  // namespace

int RunWindow(engine::World& world, const WindowOptions& options) {
    ControlsLayout layout;
    UiSettings ui;
    std::string problem = ReadControls(options.dataDir, layout);
    if (problem.empty()) {
        problem = ReadUiSettings(world, ui);
        if (!problem.empty()) problem = options.dataDir + "/project.json: " + problem;
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return kWindowBadData;
    }

    const bool fixedSteps = options.fixedSteps;
    const uint64_t stepLimit = options.stepLimit;
    const bool scripted = options.scriptDrives;  // the run's input is not the devices'

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");   // crisp pixel art
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");           // the mouse is not a finger...
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");           // ...and fingers' mouse copies are ignored below
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight Portrait");
    SDL_SetHint(SDL_HINT_APP_NAME, "Arena");
    Sdl sdl;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "arena: cannot open a window: %s\n", SDL_GetError());
        return kWindowCannotOpen;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "arena: no game controllers: %s\n", SDL_GetError());
    sdl.window = SDL_CreateWindow("Arena", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        std::fprintf(stderr, "arena: cannot open a window: %s\n", SDL_GetError());
        return kWindowCannotOpen;
    }
    // Fixed-step runs draw as fast as they can; played ones wait for the display.
    Uint32 flags = SDL_RENDERER_ACCELERATED | (fixedSteps ? 0 : SDL_RENDERER_PRESENTVSYNC);
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, flags);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) {
        std::fprintf(stderr, "arena: cannot draw in the window: %s\n", SDL_GetError());
        return kWindowCannotOpen;
    }
    SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    int outW = 0, outH = 0;
    if (SDL_GetRendererInfo(sdl.renderer, &info) == 0 && SDL_GetRendererOutputSize(sdl.renderer, &outW, &outH) == 0)
        std::fprintf(stderr, "window: %s renderer, %dx%d pixels\n", info.name, outW, outH);

    SpriteDrawer sprites;
    problem = sprites.Build(sdl.renderer, world.assets());
    if (!problem.empty()) std::fprintf(stderr, "arena: %s (sprites show as boxes)\n", problem.c_str());
    TextDrawer text;
    problem = text.Open(sdl.renderer, ui.font);
    if (!problem.empty()) std::fprintf(stderr, "arena: %s (no text is drawn)\n", problem.c_str());
    UiDrawer widgets(sdl.renderer, sprites, text);

    AudioMixer audio;
    problem = audio.Open(world.assets());
    if (problem.empty()) {
        world.audio().SetSink(&audio);
    } else {
        std::fprintf(stderr, "arena: %s; the game runs silent\n", problem.c_str());
    }

    DeviceInput devices(options.script);  // the script still brings --play's click
    devices.SetAxisNames(layout.joystick.horizontal, layout.joystick.vertical);
    if (!scripted) world.input().SetSource(&devices);
    if (options.inputReady) options.inputReady();
    TouchControls touch(layout, devices);
    KeysAndPads keys(layout, devices);
    problem = keys.Bind();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s/controls.json: %s\n", options.dataDir.c_str(), problem.c_str());
        world.input().SetSource(options.script);
        world.audio().SetSink(nullptr);
        return kWindowBadData;
    }

    Scene scene;
    FrameClock clock;
    engine::ObjectRef focus;    // the UI button the keys or a gamepad have focused
    bool keysUsed = false;      // the last input came from keys or a gamepad
    bool menu = false;          // the keys move the focus instead of the player
    bool panelLeft = false;     // the keys went back to steering from a panel opened in play
    bool minimized = false;
    bool quit = false;
    uint64_t steps = 0;
    int exitCode = kWindowOk;
    std::vector<FocusPoint> focusPoints;
    std::vector<engine::Button*> focusButtons;
    UiHighlights highlights;

    auto pause = [&] {
        // The pause button is pressed only where it is shown, and never in a
        // scripted or counted run, which must play the same every time.
        if (!scripted && !fixedSteps && world.Find(layout.pauseButton)) devices.Click(layout.pauseButton);
        devices.ReleaseAll();
        touch.ReleaseAll();
        keys.ReleaseAll();
        audio.SetMuted(true);
    };
    auto resume = [&] {
        audio.SetMuted(false);
        clock.Reset();  // the time spent away is not caught up
    };

    std::vector<BannerStrip> banners;
    float bannerScale = 1.0f;
    auto readScene = [&] {
        scene.Read(world, sdl.renderer, ui.referenceHeight);
        // The ad services' banners along the bottom edge; the controls stay above them.
        bannerScale = BannerScale(scene.w, scene.h, ui.referenceHeight);
        banners = PlaceBannerStrips(ShownBanners(world), scene.w, scene.h, bannerScale);
        touch.Update(world, scene.w, scene.h, ui.referenceHeight, scene.buttons, StripsHeight(banners, scene.h));
        focusPoints.clear();
        focusButtons.clear();
        // In play, the buttons that the on-screen controls stand for (the
        // pause button) have keys of their own; any other is a panel opened
        // in the level (the trader's shop), which takes the keys as a menu
        // does until a push toward none of its buttons gives them back.
        auto standsFor = [&](const engine::Button* b) {
            for (const ControlButton& c : layout.buttons)
                if (!c.click.empty() && c.click == b->gameObject().name()) return true;
            return false;
        };
        for (const ButtonPlace& b : scene.buttons)
            if (b.button->interactable && !(touch.active() && standsFor(b.button))) {
                focusPoints.push_back({b.box.x + b.box.w * 0.5f, b.box.y + b.box.h * 0.5f});
                focusButtons.push_back(b.button);
            }
        if (!touch.active() || focusButtons.empty()) panelLeft = false;  // the next panel takes the keys again
        bool nowMenu = !focusButtons.empty() && !panelLeft;
        if (nowMenu != menu) keys.ReleaseAll();
        menu = nowMenu;
        if (!menu) focus = engine::ObjectRef();
        // A focused button that stops taking presses where it stands (a ware
        // just bought) hands the focus to the nearest one that still does.
        bool focusable = false;
        for (const engine::Button* b : focusButtons) focusable = focusable || &b->gameObject() == focus.get();
        for (const ButtonPlace& b : scene.buttons) {
            if (focusable || &b.button->gameObject() != focus.get()) continue;
            int next = NearestFocus(focusPoints, {b.box.x + b.box.w * 0.5f, b.box.y + b.box.h * 0.5f});
            focus = engine::ObjectRef();
            if (next >= 0) focus = engine::ObjectRef(&focusButtons[static_cast<size_t>(next)]->gameObject());
            break;
        }
    };
    auto focusIndex = [&] {
        for (size_t i = 0; i < focusButtons.size(); ++i)
            if (&focusButtons[i]->gameObject() == focus.get()) return static_cast<int>(i);
        return -1;
    };
    auto draw = [&] {
        const engine::Color& bg = scene.background;
        Rgba c = ToRgba(bg.r, bg.g, bg.b, 1.0f);
        SDL_SetRenderDrawColor(sdl.renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(sdl.renderer);
        sprites.DrawSprites(scene.view, scene.sprites);
        touch.PressedButtons(highlights.pressed);
        int f = focusIndex();
        highlights.focused = menu && keysUsed && f >= 0 ? focusButtons[static_cast<size_t>(f)] : nullptr;
        widgets.DrawWidgets(scene.worldWidgets, scene.view, scene.referenceHeight, highlights);
        widgets.DrawWidgets(scene.screenWidgets, scene.view, scene.referenceHeight, highlights);
        touch.Draw(sdl.renderer, sprites, text);
        widgets.DrawBanners(banners, bannerScale);
        text.EndFrame();
    };

    bool shotSaved = options.screenshotFile.empty();
    auto saveShot = [&] {
        if (shotSaved) return;
        shotSaved = true;
        std::string p = SaveScreenshot(sdl.renderer, options.screenshotFile);
        if (p.empty()) return;
        std::fprintf(stderr, "arena: %s\n", p.c_str());
        exitCode = kWindowCannotWrite;
    };

    // Recorded finger and mouse events become the SDL events that real ones
    // would be, at their step, so the touch path runs as a thumb drives it.
    std::vector<DeviceEvent> recorded;
    size_t nextRecorded = 0;
    if (!options.deviceScriptFile.empty()) {
        try {
            problem = ParseDeviceScript(engine::ReadJsonFile(options.deviceScriptFile), recorded);
        } catch (const engine::DataError& e) {
            problem = e.message;
        }
        if (!problem.empty()) {
            std::fprintf(stderr, "%s: %s\n", options.deviceScriptFile.c_str(), problem.c_str());
            world.input().SetSource(options.script);
            world.audio().SetSink(nullptr);
            return kWindowBadData;
        }
    }
    auto pushRecorded = [&] {
        int winW = 1, winH = 1;
        SDL_GetWindowSize(sdl.window, &winW, &winH);
        while (nextRecorded < recorded.size() && recorded[nextRecorded].at <= static_cast<double>(steps) / 60.0 + 1e-9) {
            const DeviceEvent& d = recorded[nextRecorded++];
            SDL_Event ev{};
            if (d.kind == DeviceEvent::Kind::Finger) {
                ev.type = d.action == DeviceEvent::Action::Down   ? SDL_FINGERDOWN
                          : d.action == DeviceEvent::Action::Move ? SDL_FINGERMOTION
                                                                  : SDL_FINGERUP;
                ev.tfinger.touchId = 1;
                ev.tfinger.fingerId = d.id;
                ev.tfinger.x = d.x;
                ev.tfinger.y = d.y;
            } else if (d.action == DeviceEvent::Action::Move) {
                ev.type = SDL_MOUSEMOTION;
                ev.motion.x = static_cast<int>(d.x * static_cast<float>(winW));
                ev.motion.y = static_cast<int>(d.y * static_cast<float>(winH));
                ev.motion.state = SDL_BUTTON_LMASK;
            } else {
                ev.type = d.action == DeviceEvent::Action::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                ev.button.button = SDL_BUTTON_LEFT;
                ev.button.x = static_cast<int>(d.x * static_cast<float>(winW));
                ev.button.y = static_cast<int>(d.y * static_cast<float>(winH));
            }
            SDL_PushEvent(&ev);
        }
    };

    Uint64 last = SDL_GetPerformanceCounter();
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    double deadline = 0.0;
    readScene();
    while (!quit) {
        // --- Events ---
        pushRecorded();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit = true; break;
                case SDL_APP_WILLENTERBACKGROUND:
                    pause();
                    if (!fixedSteps) world.Step();  // the pause takes hold before the app sleeps
                    break;
                case SDL_APP_DIDENTERFOREGROUND: resume(); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pause();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) resume();
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized = true;
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
                        minimized = false;
                        clock.Reset();
                    }
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) readScene();
                    break;
                default: break;
            }
            if (scripted) continue;  // the script drives; the devices are not heard
            int winW = 1, winH = 1;
            SDL_GetWindowSize(sdl.window, &winW, &winH);
            float sx = scene.w / static_cast<float>(winW), sy = scene.h / static_cast<float>(winH);
            switch (e.type) {
                case SDL_FINGERDOWN:
                    touch.Down(e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x * scene.w, e.tfinger.y * scene.h);
                    keysUsed = false;
                    break;
                case SDL_FINGERMOTION:
                    touch.Move(e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x * scene.w, e.tfinger.y * scene.h);
                    break;
                case SDL_FINGERUP: touch.Up(e.tfinger.touchId, e.tfinger.fingerId); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    touch.Down(-1, 0, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy);
                    keysUsed = false;
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
                    touch.Move(-1, 0, static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    touch.Up(-1, 0);
                    break;
                default: {
                    // A panel in play: a key held while walking up to it moves the focus once, not on and out.
                    const bool panel = menu && touch.active();
                    if (panel && e.type == SDL_KEYDOWN && e.key.repeat) break;
                    MenuAction a = keys.Handle(e, menu, world);
                    if (!a.used) break;
                    keysUsed = true;
                    touch.Hide();
                    if (!menu) break;
                    int f = focusIndex();
                    if (a.dx != 0 || a.dy != 0) {
                        int next = NextFocus(focusPoints, f, a.dx, a.dy);
                        if (panel && f >= 0 && next == f) {
                            // No button that way: the push steers the player off instead.
                            panelLeft = true;
                            menu = false;
                            focus = engine::ObjectRef();
                            keys.ReleaseAll();
                            keys.Handle(e, false, world);
                        } else if (next >= 0) {
                            focus = engine::ObjectRef(&focusButtons[static_cast<size_t>(next)]->gameObject());
                        }
                    } else if (panel && !a.press && e.type != SDL_CONTROLLERAXISMOTION) {
                        // The other keys and buttons keep their play meaning (Esc pauses).
                        keys.Handle(e, false, world);
                    } else if (a.press && f >= 0) {
                        devices.Click(focusButtons[static_cast<size_t>(f)]->gameObject().name());
                    } else if (a.press && !focusButtons.empty()) {
                        focus = engine::ObjectRef(&focusButtons.front()->gameObject());
                    }
                    break;
                }
            }
        }
        if (quit) break;

        // --- Steps ---
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) * tick;
        last = now;
        if (fixedSteps) {
            if (steps < stepLimit) {
                world.Step();
                ++steps;
            }
        } else if (minimized) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        } else {
            int n = clock.Advance(elapsed);
            for (int i = 0; i < n && !world.quitRequested(); ++i) world.Step();
        }
        if (world.quitRequested()) quit = true;

        // --- Drawing: the world as it stands after the steps ---
        readScene();
        audio.SetListener(scene.view.centerX, scene.w * 0.5f / scene.view.pixelsPerUnit);
        draw();
        bool lastFrame = quit || (fixedSteps && steps >= stepLimit);
        if (lastFrame) saveShot();
        SDL_RenderPresent(sdl.renderer);
        if (lastFrame) break;

        if (!fixedSteps) {
            // At most one picture per step: wait out the rest of the frame.
            double t = static_cast<double>(SDL_GetPerformanceCounter()) * tick;
            deadline = t - deadline > kFrameCap * 2 ? t + kFrameCap : deadline + kFrameCap;
            double wait = deadline - t - 0.001;
            if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    if (!shotSaved) {  // a window closed by hand still leaves its last picture
        draw();
        saveShot();
    }

    world.input().SetSource(options.script);
    world.audio().SetSink(nullptr);
    return exitCode;
}

}  // namespace frontend
