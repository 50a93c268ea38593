// The keyboard and game controllers (hot-plugged), with the bindings of
// the controls file: in play they steer, hold the input buttons and press
// UI objects such as the pause button; in the menus (no on-screen controls
// in the scene, or the game paused) they move a focus between the UI's
// buttons and press the focused one.
#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "frontend/logic/controls_layout.h"
#include "frontend/logic/device_input.h"

namespace engine {
class World;
}

namespace frontend {

// What a key or gamepad event asks of the menus.
struct MenuAction {
    bool used = false;  // a key or gamepad was used (the touch controls hide)
    int dx = 0, dy = 0; // move the focus (screen directions, y down)
    bool press = false; // press the focused button
};

class KeysAndPads {
public:
    KeysAndPads(const ControlsLayout& layout, DeviceInput& input) : layout_(layout), input_(input) {}
    ~KeysAndPads();
    KeysAndPads(const KeysAndPads&) = delete;
    KeysAndPads& operator=(const KeysAndPads&) = delete;

    // Resolves the key and button names; returns "" or the first unknown one.
    std::string Bind();

    // Handles one event; `menu` tells whether the menus have the keys now.
    MenuAction Handle(const SDL_Event& e, bool menu, engine::World& world);
    // The menus took over or gave back the keys: let go of what play holds.
    void ReleaseAll();
    // A short rumble of every gamepad that can (the player was hurt).
    void Rumble(float strength, Uint32 milliseconds);

private:
    struct AxisBinding {
        std::string axis;
        std::vector<SDL_Scancode> negative, positive;
    };
    struct Binding {
        std::string name;
        std::vector<SDL_Scancode> keys;
        std::vector<SDL_GameControllerButton> buttons;
    };
    struct PadAxis {
        SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
        float sign = 1.0f;
    };
    void UpdateKeyboard();
    void UpdatePad();
    void ClickIfShown(const std::string& name, engine::World& world);
    SDL_GameController* Pad() const { return pads_.empty() ? nullptr : pads_.front(); }

    const ControlsLayout& layout_;
    DeviceInput& input_;
    std::vector<AxisBinding> axes_;
    std::vector<Binding> buttons_, clicks_;
    std::vector<SDL_Scancode> menuKeys_;
    std::vector<SDL_GameControllerButton> menuButtons_;
    PadAxis padX_, padY_;
    std::vector<SDL_GameController*> pads_;
    int stickX_ = 0, stickY_ = 0;  // the stick's last menu direction, so a held push moves once
};

}  // namespace frontend
