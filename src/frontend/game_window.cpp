// The window's phases: opening, events, steps (see game_window.h). The
// picture itself is drawn in window_draw.cpp.
#include "frontend/game_window.h"

#include <algorithm>
#include <cstdio>

#include "engine/ads.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/level_data.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "frontend/audio_mixer.h"
#include "frontend/keys_and_pads.h"
#include "frontend/screenshot.h"
#include "frontend/sprite_drawer.h"
#include "frontend/text_drawer.h"
#include "frontend/touch_controls.h"
#include "frontend/ui_drawer.h"

namespace frontend {

GameWindow::GameWindow(engine::World& world, const WindowOptions& options) : world_(world), options_(options) {}

GameWindow::~GameWindow() {
    // Input and sound go back to the world before their owners go.
    world_.input().SetSource(options_.script);
    world_.audio().SetSink(nullptr);
    keys_.reset();
    if (haptic_) SDL_HapticClose(haptic_);
    touch_.reset();
    widgets_.reset();
    text_.reset();
    sprites_.reset();
    audio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlOpen_) SDL_Quit();
}

int GameWindow::Open() {
    std::string problem = LoadControls(options_.dataDir, layout_);
    if (problem.empty()) {
        problem = ReadUiSettings(world_.settings(), ui_);
        if (!problem.empty()) problem = options_.dataDir + "/project.json: " + problem;
    }
    if (problem.empty() && !options_.deviceScriptFile.empty())
        problem = LoadDeviceScript(options_.deviceScriptFile, recorded_);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return kWindowBadData;
    }

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // crisp pixel art
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");          // the mouse is not a finger...
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");          // ...and fingers' mouse copies are ignored below
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight Portrait");
    SDL_SetHint(SDL_HINT_APP_NAME, "Arena");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "arena: cannot open a window: %s\n", SDL_GetError());
        return kWindowCannotOpen;
    }
    sdlOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "arena: no game controllers: %s\n", SDL_GetError());
    // A phone's vibrator is SDL's first haptic device; a desktop mostly has none.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
    window_ = SDL_CreateWindow("Arena", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "arena: cannot open a window: %s\n", SDL_GetError());
        return kWindowCannotOpen;
    }
    // Fixed-step runs draw as fast as they can; played ones wait for the display.
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.fixedSteps ? 0 : SDL_RENDERER_PRESENTVSYNC);
    // Drawn by the processor, the picture goes straight to the window's own
    // pixels: SDL would otherwise copy it once more through a texture of
    // another renderer every frame (SDL_FRAMEBUFFER_ACCELERATION still
    // decides when it is set).
    auto softwareStraight = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) softwareStraight();
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) {
        softwareStraight();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        std::fprintf(stderr, "arena: cannot draw in the window: %s\n", SDL_GetError());
        return kWindowCannotOpen;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    int outW = 0, outH = 0;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && SDL_GetRendererOutputSize(renderer_, &outW, &outH) == 0)
        std::fprintf(stderr, "window: %s renderer, %dx%d pixels\n", info.name, outW, outH);

    sprites_ = std::make_unique<SpriteDrawer>();
    problem = sprites_->Build(renderer_, world_.assets());
    if (!problem.empty()) std::fprintf(stderr, "arena: %s (sprites show as boxes)\n", problem.c_str());
    text_ = std::make_unique<TextDrawer>();
    problem = text_->Open(renderer_, ui_.font);
    if (!problem.empty()) std::fprintf(stderr, "arena: %s (no text is drawn)\n", problem.c_str());
    widgets_ = std::make_unique<UiDrawer>(renderer_, *sprites_, *text_);

    audio_ = std::make_unique<AudioMixer>();
    problem = audio_->Open(world_.assets());
    audio_->SetMusic(ui_.music);
    if (problem.empty()) {
        world_.audio().SetSink(audio_.get());
    } else {
        std::fprintf(stderr, "arena: %s; the game runs silent\n", problem.c_str());
    }

    devices_ = std::make_unique<DeviceInput>(options_.script);  // the script still brings --play's click
    devices_->SetAxisNames(layout_.joystick.horizontal, layout_.joystick.vertical);
    if (!options_.scriptDrives) world_.input().SetSource(devices_.get());
    if (options_.inputReady) options_.inputReady();
    touch_ = std::make_unique<TouchControls>(layout_, *devices_);
    keys_ = std::make_unique<KeysAndPads>(layout_, *devices_);
    problem = keys_->Bind();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s/controls.json: %s\n", options_.dataDir.c_str(), problem.c_str());
        return kWindowBadData;
    }
    // The controls file's hand, opacity and joystick are the defaults of the
    // player's settings, which apply from the first picture on.
    fileControlSize_ = layout_.size;
    SetControlDefaults(layout_, world_.preferences());
    shotSaved_ = options_.screenshotFile.empty();
    ReadScene();
    return kWindowOk;
}

void GameWindow::ApplySettings() {
    const engine::Preferences& prefs = world_.preferences();
    if (settingsRead_ && prefs.revision() == settingsRevision_) return;
    settingsRead_ = true;
    settingsRevision_ = prefs.revision();
    settings_ = ReadWindowSettings(prefs);
    // Only the hand, size, opacity and joystick change: the placed controls
    // keep pointing into the layout.
    ApplyControlSettings(prefs, fileControlSize_, layout_);
    audio_->SetVolumes(settings_.musicVolume, settings_.effectsVolume);
}

void GameWindow::ReadScene() {
    ApplySettings();
    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SceneView& s = scene_;
    s.w = static_cast<float>(ow);
    s.h = static_cast<float>(oh);
    std::vector<engine::GameObject*> live = world_.LiveObjects();
    engine::GameObject* camera = FindCameraObject(live);
    s.view = MakeView(camera, s.w, s.h);
    s.background = camera ? camera->GetComponent<engine::Camera>()->background : engine::Color{0.06f, 0.06f, 0.09f, 1};
    s.referenceHeight = UiReferenceHeight(ui_.referenceHeight, s.w, s.h);
    CollectSprites(live, s.sprites);
    CollectWidgets(live, s.worldWidgets, s.screenWidgets);
    CollectPointers(live);
    s.seeThrough.clear();
    for (const SpriteItem& item : s.sprites)
        for (const std::string& tag : layout_.seeThrough)
            if (item.sprite->gameObject().tag() == tag) s.seeThrough.push_back(item);
    PlaceButtons(s.worldWidgets, s.screenWidgets, s.view, s.referenceHeight, s.buttons);

    // The ad services' banners along the bottom edge; the controls stay above them.
    s.bannerScale = BannerScale(s.w, s.h, ui_.referenceHeight);
    s.banners = PlaceBannerStrips(ShownBanners(world_), s.w, s.h, s.bannerScale);
    touch_->Update(world_, s.w, s.h, ui_.referenceHeight, s.buttons, StripsHeight(s.banners, s.h));
    PinHints();
    focusPoints_.clear();
    focusButtons_.clear();
    firstFocus_ = 0;
    int topOrder = 0;
    // In play, the buttons that the on-screen controls stand for (the pause
    // button) have keys of their own; any other is a panel opened in the
    // level (the trader's shop), which takes the keys as a menu does until a
    // push toward none of its buttons gives them back.
    const bool play = touch_->inPlay();
    for (const ButtonPlace& b : s.buttons)
        if (b.button->interactable && !(play && StandsForControl(*b.button))) {
            // The focus starts on the frontmost layer of buttons: an open menu's.
            if (focusButtons_.empty() || b.button->order > topOrder) {
                topOrder = b.button->order;
                firstFocus_ = focusButtons_.size();
            }
            focusPoints_.push_back({b.box.x + b.box.w * 0.5f, b.box.y + b.box.h * 0.5f});
            focusButtons_.push_back(engine::ObjectRef(&b.button->gameObject()));
        }
    if (!play || focusButtons_.empty()) panelLeft_ = false;  // the next panel takes the keys again
    bool nowMenu = !focusButtons_.empty() && !panelLeft_;
    if (nowMenu != menu_) keys_->ReleaseAll();
    menu_ = nowMenu;
    if (!menu_) focus_ = engine::ObjectRef();
    HandOnFocus();
}

void GameWindow::PinHints() {
    scene_.pinned.clear();
    for (const ControlHint& hint : layout_.hints) {
        engine::GameObject* o = world_.Find(hint.object);
        const engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
        if (!text) continue;
        ScreenBox box = BoxOf(*text, scene_.view, scene_.referenceHeight);
        float x = 0.0f, y = 0.0f;
        if (!PlaceHint(touch_->placed(), hint, box.w, box.h, scene_.w, x, y)) continue;  // stays at its own place
        SceneView::Pinned pin;
        pin.dx = x - (box.x + box.w * 0.5f);
        pin.dy = y - (box.y + box.h * 0.5f);
        // The hint object's widgets and its children's, in their drawing order.
        std::vector<WidgetItem>& all = scene_.screenWidgets;
        auto mine = [o](const WidgetItem& item) {
            for (const engine::GameObject* p = &item.widget->gameObject(); p; p = p->parent())
                if (p == o) return true;
            return false;
        };
        for (const WidgetItem& item : all)
            if (mine(item)) pin.widgets.push_back(item);
        all.erase(std::remove_if(all.begin(), all.end(), mine), all.end());
        scene_.pinned.push_back(std::move(pin));
    }
}

bool GameWindow::StandsForControl(const engine::Button& button) const {
    for (const ControlButton& c : layout_.buttons)
        if (!c.click.empty() && c.click == button.gameObject().name()) return true;
    return false;
}

void GameWindow::HandOnFocus() {
    // A focused button that stops taking presses where it stands (a ware
    // just bought) hands the focus to the nearest one that still does. One
    // that is gone leaves no focus: the next key starts it again.
    if (!focus_ || FocusIndex() >= 0) return;
    for (const ButtonPlace& b : scene_.buttons) {
        if (&b.button->gameObject() != focus_.get()) continue;
        int next = NearestFocus(focusPoints_, {b.box.x + b.box.w * 0.5f, b.box.y + b.box.h * 0.5f});
        focus_ = next >= 0 ? focusButtons_[static_cast<size_t>(next)] : engine::ObjectRef();
        return;
    }
}

void GameWindow::Step() {
    world_.Step();
    ++steps_;
    ReadScene();
    WatchHurt();
}

void GameWindow::CollectPointers(const std::vector<engine::GameObject*>& live) {
    scene_.pointerTargets.clear();
    scene_.pointerSprites.clear();
    if (ui_.pointers.empty()) return;
    for (engine::GameObject* o : live) {
        if (!o->activeInHierarchy() || o->parent()) continue;
        for (size_t k = 0; k < ui_.pointers.size(); ++k) {
            const PointerRule& r = ui_.pointers[k];
            if (!(r.tag.empty() ? o->name() == r.name : o->tag() == r.tag)) continue;
            engine::Vec3 p = o->position();
            scene_.pointerTargets.push_back({p.x, p.y, static_cast<int>(k), r.crowd, scene_.pointerSprites.size()});
            scene_.pointerSprites.push_back(o->GetComponent<engine::Sprite>());
            break;
        }
    }
}

void GameWindow::WatchHurt() {
    // The hurt object's sprite turns from untinted to tinted: a hit landed.
    if (ui_.shakeTag.empty()) return;
    engine::GameObject* o = world_.FindWithTag(ui_.shakeTag);
    const engine::Sprite* s = o ? o->GetComponent<engine::Sprite>() : nullptr;
    bool tinted = s && (s->color.r < 1.0f || s->color.g < 1.0f || s->color.b < 1.0f);
    bool hit = tinted && !shakeTinted_;
    shakeTinted_ = tinted;
    if (!hit) return;
    if (ui_.shake > 0.0f && settings_.screenShake) shakeStart_ = world_.time();
    if (settings_.vibration) {
        constexpr float kStrength = 0.6f;
        constexpr Uint32 kMilliseconds = 150;
        keys_->Rumble(kStrength, kMilliseconds);
        if (haptic_) SDL_HapticRumblePlay(haptic_, kStrength, kMilliseconds);
    }
}

int GameWindow::FocusIndex() const {
    for (size_t i = 0; i < focusButtons_.size(); ++i)
        if (focusButtons_[i] == focus_ && focus_) return static_cast<int>(i);
    return -1;
}

void GameWindow::PressUi(const engine::ObjectRef& button) {
    engine::GameObject* o = button.get();
    if (!o) return;
    devices_->Click(o->name());
}

void GameWindow::Pause(bool press) {
    // The pause button is pressed only where it is shown, and never by a
    // real focus change in a scripted or counted run, which must play the
    // same every time (a recorded one comes at its recorded step).
    if (press && !options_.scriptDrives && world_.Find(layout_.pauseButton)) devices_->Click(layout_.pauseButton);
    devices_->ReleaseAll();
    touch_->ReleaseAll();
    keys_->ReleaseAll();
    audio_->SetMuted(true);
}

void GameWindow::Resume() {
    audio_->SetMuted(false);
    clock_.Reset();  // the time spent away is not caught up
}

void GameWindow::HandleEvent(const SDL_Event& e, bool recorded) {
    // A real focus change in a counted run is not part of the run.
    const bool counts = recorded || !options_.fixedSteps;
    switch (e.type) {
        case SDL_QUIT: done_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
            Pause(counts);
            if (counts) Step();  // the pause takes hold before the app sleeps
            break;
        case SDL_APP_DIDENTERFOREGROUND: Resume(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Pause(counts);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Resume();
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized_ = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
                minimized_ = false;
                clock_.Reset();
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReadScene();
            break;
        default: break;
    }
    if (options_.scriptDrives) return;  // the script drives; the devices are not heard
    size_t before = devices_->pendingClicks().size();
    HandlePointer(e);
    HandleKeys(e);
    // A press of a UI button that takes presses sounds at once, before its step.
    const std::vector<std::string>& clicks = devices_->pendingClicks();
    for (size_t i = before; i < clicks.size() && !layout_.uiSound.empty(); ++i) {
        engine::GameObject* o = world_.Find(clicks[i]);
        engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
        if (b && b->interactable) audio_->PlayUi(layout_.uiSound);
    }
}

void GameWindow::HandlePointer(const SDL_Event& e) {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    const float w = scene_.w, h = scene_.h;
    const float sx = w / static_cast<float>(winW), sy = h / static_cast<float>(winH);
    switch (e.type) {
        case SDL_FINGERDOWN:
            touch_->Down(e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h);
            keysUsed_ = false;
            break;
        case SDL_FINGERMOTION: touch_->Move(e.tfinger.touchId, e.tfinger.fingerId, e.tfinger.x * w, e.tfinger.y * h); break;
        case SDL_FINGERUP: touch_->Up(e.tfinger.touchId, e.tfinger.fingerId); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            touch_->Down(-1, 0, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy);
            keysUsed_ = false;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            touch_->Move(-1, 0, static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            touch_->Up(-1, 0);
            break;
        default: break;
    }
}

void GameWindow::HandleKeys(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP:
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONUP:
            return;
        default: break;
    }
    // A panel in play: a key held while walking up to it moves the focus
    // once, not on and out of the panel.
    const bool panel = menu_ && touch_->inPlay();
    if (panel && e.type == SDL_KEYDOWN && e.key.repeat) return;
    MenuAction a = keys_->Handle(e, menu_, world_);
    if (!a.used) return;
    keysUsed_ = true;
    touch_->Hide();
    if (!menu_) return;
    if (focusButtons_.empty()) return;
    int f = FocusIndex();
    if (f < 0 && (a.press || a.dx != 0 || a.dy != 0)) {
        focus_ = focusButtons_[firstFocus_];  // the first key shows where the focus is
    } else if (a.dx != 0 || a.dy != 0) {
        int next = NextFocus(focusPoints_, f, a.dx, a.dy);
        if (panel && next == f) {
            // No button that way: the push steers the player off instead.
            panelLeft_ = true;
            menu_ = false;
            focus_ = engine::ObjectRef();
            keys_->ReleaseAll();
            keys_->Handle(e, false, world_);
        } else if (next >= 0) {
            focus_ = focusButtons_[static_cast<size_t>(next)];
        }
    } else if (panel && !a.press && e.type != SDL_CONTROLLERAXISMOTION) {
        // The other keys and buttons keep their play meaning (Esc and Start pause).
        keys_->Handle(e, false, world_);
    } else if (a.press && f >= 0) {
        PressUi(focusButtons_[static_cast<size_t>(f)]);
    }
}

void GameWindow::PushRecorded() {
    // Recorded events become the SDL events that real ones would be, at
    // their step, handled in this frame's batch before the window's own.
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    while (nextRecorded_ < recorded_.size() &&
           recorded_[nextRecorded_].at <= static_cast<double>(steps_) / 60.0 + 1e-9) {
        const DeviceEvent& d = recorded_[nextRecorded_++];
        SDL_Event ev{};
        using K = DeviceEvent::Kind;
        using A = DeviceEvent::Action;
        if (d.kind == K::App) {
            ev.type = d.action == A::Background ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
        } else if (d.kind == K::Key) {
            ev.type = d.action == A::Down ? SDL_KEYDOWN : SDL_KEYUP;
            ev.key.keysym.scancode = SDL_GetScancodeFromName(d.key.c_str());
            ev.key.keysym.sym = SDL_GetKeyFromScancode(ev.key.keysym.scancode);
            ev.key.state = d.action == A::Down ? SDL_PRESSED : SDL_RELEASED;
        } else if (d.kind == K::Finger) {
            ev.type = d.action == A::Down ? SDL_FINGERDOWN : d.action == A::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
            ev.tfinger.touchId = 1;
            ev.tfinger.fingerId = d.id;
            ev.tfinger.x = d.x;
            ev.tfinger.y = d.y;
        } else if (d.action == A::Move) {
            ev.type = SDL_MOUSEMOTION;
            ev.motion.x = static_cast<int>(d.x * static_cast<float>(winW));
            ev.motion.y = static_cast<int>(d.y * static_cast<float>(winH));
            ev.motion.state = SDL_BUTTON_LMASK;
        } else {
            ev.type = d.action == A::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = static_cast<int>(d.x * static_cast<float>(winW));
            ev.button.y = static_cast<int>(d.y * static_cast<float>(winH));
        }
        HandleEvent(ev, true);
    }
}

void GameWindow::RunSteps(double elapsed) {
    if (options_.fixedSteps) {
        if (steps_ < options_.stepLimit) Step();
    } else if (!minimized_) {
        int n = clock_.Advance(elapsed);
        for (int i = 0; i < n && !world_.quitRequested(); ++i) Step();
    }
    if (world_.quitRequested()) done_ = true;
}

bool GameWindow::RunFrame(double elapsed) {
    if (done_) return false;
    PushRecorded();
    SDL_Event e;
    while (!done_ && SDL_PollEvent(&e)) HandleEvent(e);
    if (done_) return false;
    if (minimized_ && !options_.fixedSteps) return true;  // nothing to show: wait for the window to come back
    RunSteps(elapsed);
    ReadScene();  // the window's size may have changed since the last step
    audio_->SetListener(scene_.view.centerX, scene_.w * 0.5f / scene_.view.pixelsPerUnit);
    Draw();
    bool last = done_ || (options_.fixedSteps && steps_ >= options_.stepLimit);
    if (last) SaveShot();
    SDL_RenderPresent(renderer_);
    if (last) done_ = true;
    return !done_;
}

void GameWindow::SetVolume(float volume) {
    if (audio_) audio_->SetVolume(volume);
}

void GameWindow::SaveShot() {
    if (shotSaved_) return;
    shotSaved_ = true;
    std::string p = SaveScreenshot(renderer_, options_.screenshotFile);
    if (p.empty()) return;
    std::fprintf(stderr, "arena: %s\n", p.c_str());
    exitCode_ = kWindowCannotWrite;
}

int GameWindow::Close() {
    if (!shotSaved_ && renderer_) {  // a window closed by hand still leaves its last picture
        Draw();
        SaveShot();
    }
    world_.input().SetSource(options_.script);
    world_.audio().SetSink(nullptr);
    return exitCode_;
}

}  // namespace frontend
