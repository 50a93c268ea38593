// The game's window in its phases, so that any main loop can drive it: a
// desktop loop that paces itself (window_run.cpp), or a browser's frame
// callback that calls RunFrame once per picture.
//   Open        SDL, the controls file, the UI settings, sprites, text, sound,
//               the player's settings (applied again whenever they change)
//   HandleEvent one event: fingers, mouse, keys, gamepads, focus, background
//   RunSteps    the world's fixed steps for the time that passed
//   Draw        one picture of the world as it stands (drawing changes nothing)
// Whatever holds on to the scene's objects (buttons, the menu focus) is
// read again after every step or held by handle: a step may destroy any
// object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/ref.h"
#include "frontend/logic/banner_strips.h"
#include "frontend/logic/controls_layout.h"
#include "frontend/logic/device_input.h"
#include "frontend/logic/device_script.h"
#include "frontend/logic/draw_list.h"
#include "frontend/logic/edge_pointers.h"
#include "frontend/logic/frame_clock.h"
#include "frontend/logic/player_settings.h"
#include "frontend/logic/ui_focus.h"
#include "frontend/window_run.h"

namespace frontend {

class AudioMixer;
class KeysAndPads;
class SpriteDrawer;
class TextDrawer;
class TouchControls;
class UiDrawer;

// What the edge pointers point to: objects by tag or by name.
struct PointerRule {
    std::string tag, name;
    engine::Color color{1, 1, 1, 1};
    bool crowd = false;  // many beyond one edge show as one arrow with a count (monsters)
    bool icon = false;   // the object's own picture beside the arrow (pickups)
};

// The UI settings of the project ("ui" in the settings of project.json).
struct UiSettings {
    std::string font = "DejaVu Sans";
    float referenceHeight = 720.0f;
    float minTextShare = 0.03f;         // no text drawn smaller than this share of the shorter side
    std::vector<PointerRule> pointers;  // edge pointers to what lies off screen
    int pointerCrowd = 3;               // a crowd beyond one edge larger than this shows as a count
    std::string shakeTag;               // the view shakes when the sprite of the object with this tag turns tinted (hurt)
    float shake = 0.0f;                 // how far, in world units (0: never)
    std::vector<std::string> music;     // the clips the music volume sets; every other follows the effects volume
};

// Reads them; "" or the problem, naming the key.
std::string ReadUiSettings(const engine::Json& settings, UiSettings& out);

// What the screen shows this frame: read from the world, reused between frames.
struct SceneView {
    float w = 0.0f, h = 0.0f;
    View view;
    float referenceHeight = 720.0f;
    engine::Color background;
    std::vector<SpriteItem> sprites;
    std::vector<WidgetItem> worldWidgets, screenWidgets;
    std::vector<ButtonPlace> buttons;
    std::vector<PointerTarget> pointerTargets;       // what the edge pointers may point to
    std::vector<const engine::Sprite*> pointerSprites;  // their pictures, by PointerTarget::source
    std::vector<SpriteItem> seeThrough;              // sprites shown again over the controls that cover them
    std::vector<BannerStrip> banners;                // the ad services' banners at the bottom
    float bannerScale = 1.0f;
    struct Pinned {                                  // a hint's widgets, drawn beside its control
        std::vector<WidgetItem> widgets;
        float dx = 0.0f, dy = 0.0f;                  // pixels from their own place
    };
    std::vector<Pinned> pinned;
};

class GameWindow {
public:
    GameWindow(engine::World& world, const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens everything; kWindowOk or the exit code of what failed (with its
    // line on standard error).
    int Open();

    // One frame: the recorded device events that are due and the window's
    // own events, the steps for `elapsed` seconds of real time, and one
    // picture. Returns false once the run is over (Close gives the exit code).
    bool RunFrame(double elapsed);

    // The phases, for a loop of its own. `recorded`: from the device script,
    // which a counted run honours (it repeats), unlike a real focus change.
    void HandleEvent(const SDL_Event& e, bool recorded = false);
    void RunSteps(double elapsed);
    void Draw();

    bool done() const { return done_; }
    // What the last picture showed (its buttons, for the browser page's tests).
    const SceneView& scene() const { return scene_; }
    // The player's master volume, 0..1.
    void SetVolume(float volume);
    bool minimized() const { return minimized_; }

    // The last picture to the screenshot file, the world's input and sound
    // given back; returns the exit code.
    int Close();

private:
    void ReadScene();  // after every step and every change of the window's size
    void Step();       // one world step, then ReadScene
    void Pause(bool pressPauseButton);
    void Resume();
    void PushRecorded();
    void HandlePointer(const SDL_Event& e);
    void HandleKeys(const SDL_Event& e);
    int FocusIndex() const;
    bool StandsForControl(const engine::Button& button) const;
    void HandOnFocus();
    void PressUi(const engine::ObjectRef& button);
    void SaveShot();
    void CollectPointers(const std::vector<engine::GameObject*>& live);
    void ApplySettings();  // the player's settings, when they changed
    void WatchHurt();      // the view shakes and the devices rumble when the player is hit
    View ShakenView() const;
    void DrawPointers();
    void DrawSeeThrough();
    void PinHints();  // the hints' widgets out of the screen's list, to beside their controls

    engine::World& world_;
    WindowOptions options_;
    ControlsLayout layout_;
    UiSettings ui_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdlOpen_ = false;
    std::unique_ptr<SpriteDrawer> sprites_;
    std::unique_ptr<TextDrawer> text_;
    std::unique_ptr<UiDrawer> widgets_;
    std::unique_ptr<AudioMixer> audio_;
    std::unique_ptr<DeviceInput> devices_;
    std::unique_ptr<TouchControls> touch_;
    std::unique_ptr<KeysAndPads> keys_;
    SDL_Haptic* haptic_ = nullptr;  // the device's own rumble (a phone's vibrator), when it has one

    SceneView scene_;
    FrameClock clock_;
    std::vector<DeviceEvent> recorded_;
    size_t nextRecorded_ = 0;
    std::vector<FocusPoint> focusPoints_;
    std::vector<engine::ObjectRef> focusButtons_;  // handles: a step may end any of them
    size_t firstFocus_ = 0;                        // where the focus starts: the frontmost button
    engine::ObjectRef focus_;                      // the UI button the keys or a gamepad have focused
    bool keysUsed_ = false;                        // the last input came from keys or a gamepad
    bool menu_ = false;                            // the keys move the focus instead of the player
    bool panelLeft_ = false;                       // the keys went back to steering from a panel opened in play
    WindowSettings settings_;          // the player's, as last applied
    uint64_t settingsRevision_ = 0;    // of the preferences they were read at
    bool settingsRead_ = false;
    float fileControlSize_ = 1.0f;     // the controls file's size, which the player's setting scales
    bool shakeTinted_ = false;  // the shaking object's sprite was tinted at the last look
    double shakeStart_ = -1.0;  // game time of the last shake's start
    std::vector<EdgePointer> pointers_;
    bool minimized_ = false;
    bool done_ = false;
    bool drawn_ = false;
    bool shotSaved_ = false;
    uint64_t steps_ = 0;
    int exitCode_ = kWindowOk;
};

}  // namespace frontend
