// Keyboard and game controllers (see keys_and_pads.h).
#include "frontend/keys_and_pads.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "frontend/logic/joystick.h"

namespace frontend {

namespace {

bool Has(const std::vector<SDL_Scancode>& keys, SDL_Scancode k) {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

// The state array is indexed by scancode, as SDL_GetKeyboardState returns it. An empty list counts
// as not held.
bool AnyHeld(const Uint8* state, const std::vector<SDL_Scancode>& keys) {
    for (SDL_Scancode k : keys)
        if (state[k]) return true;
    return false;
}

}  // namespace

// Closes the pads that Handle opened and that are still plugged in; a removed pad left the list
// when its handle was closed, so no handle is closed twice.
KeysAndPads::~KeysAndPads() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

void KeysAndPads::Rumble(float strength, Uint32 milliseconds) {
    // The clamp keeps the product within Uint16 before the cast: 0.5 gives 32767.5, rounded to
    // 32768, and anything above 1 gives 65535. Both motors get the same level.
    auto level = static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF));
    for (SDL_GameController* p : pads_) SDL_GameControllerRumble(p, level, level, milliseconds);  // a pad without motors refuses
}

// Turns the names in the layout into SDL codes and returns "" or the first problem. Once p holds a
// problem no further name is looked up, so that first message survives to the end. Bindings are
// appended to the lists, so a second call would add the keyboard's again.
std::string KeysAndPads::Bind() {
    auto key = [](const std::string& name, std::vector<SDL_Scancode>& out) -> std::string {
        SDL_Scancode k = SDL_GetScancodeFromName(name.c_str());
        if (k == SDL_SCANCODE_UNKNOWN) return "keyboard: no key named \"" + name + "\"";
        out.push_back(k);
        return "";
    };
    auto button = [](const std::string& name, std::vector<SDL_GameControllerButton>& out) -> std::string {
        SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID) return "gamepad: no button named \"" + name + "\"";
        out.push_back(b);
        return "";
    };
    auto axis = [](std::string name, PadAxis& out) -> std::string {
        out.sign = 1.0f;
        // A leading minus reverses the axis and is cut off before the lookup: "-lefty" becomes the
        // axis lefty with sign -1.
        if (!name.empty() && name[0] == '-') {
            out.sign = -1.0f;
            name.erase(0, 1);
        }
        out.axis = SDL_GameControllerGetAxisFromString(name.c_str());
        return out.axis == SDL_CONTROLLER_AXIS_INVALID ? "gamepad: no axis named \"" + name + "\"" : "";
    };
    std::string p;
    const KeyboardBindings& k = layout_.keyboard;
    for (const AxisKeys& a : k.axes) {
        AxisBinding b{a.axis, {}, {}};
        for (const std::string& n : a.negative)
            if (p.empty()) p = key(n, b.negative);
        for (const std::string& n : a.positive)
            if (p.empty()) p = key(n, b.positive);
        axes_.push_back(std::move(b));
    }
    // Buttons and clicks are read alike but kept apart: buttons are held states written to the
    // input, clicks fire once per press.
    for (const auto* list : {&k.buttons, &k.clicks}) {
        for (const NamedBinding& nb : *list) {
            Binding b{nb.name, {}, {}};
            for (const std::string& n : nb.inputs)
                if (p.empty()) p = key(n, b.keys);
            (list == &k.buttons ? buttons_ : clicks_).push_back(std::move(b));
        }
    }
    for (const std::string& n : k.menuPress)
        if (p.empty()) p = key(n, menuKeys_);
    const GamepadBindings& g = layout_.gamepad;
    if (p.empty()) p = axis(g.horizontal, padX_);
    if (p.empty()) p = axis(g.vertical, padY_);
    // Pad inputs join the binding the keyboard made under the same name, so one entry carries both
    // devices. A name only the pad uses gets a new entry with no keys.
    auto addPad = [&](const std::vector<NamedBinding>& list, std::vector<Binding>& into) {
        for (const NamedBinding& nb : list) {
            auto it = std::find_if(into.begin(), into.end(), [&](const Binding& b) { return b.name == nb.name; });
            // The insert may move the vector's storage, so the iterator is taken from its result.
            if (it == into.end()) it = into.insert(into.end(), Binding{nb.name, {}, {}});
            for (const std::string& n : nb.inputs)
                if (p.empty()) p = button(n, it->buttons);
        }
    };
    addPad(g.buttons, buttons_);
    addPad(g.clicks, clicks_);
    for (const std::string& n : g.menuPress)
        if (p.empty()) p = button(n, menuButtons_);
    // Controllers already plugged in when the game starts arrive as
    // "added" events too, so nothing is opened here.
    return p;
}

// Lets go of both axes and of each bound button on both devices. Clicks need nothing here, since
// they hold no state.
void KeysAndPads::ReleaseAll() {
    input_.SetAxes(Device::Keyboard, 0.0f, 0.0f);
    input_.SetAxes(Device::Gamepad, 0.0f, 0.0f);
    for (const Binding& b : buttons_) {
        input_.SetButton(Device::Keyboard, b.name, false);
        input_.SetButton(Device::Gamepad, b.name, false);
    }
}

// Reads the whole keyboard instead of following single events, so with two keys bound to one
// button, letting go of one leaves the button held by the other.
void KeysAndPads::UpdateKeyboard() {
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    float h = 0.0f, v = 0.0f;
    for (const AxisBinding& a : axes_) {
        // Opposite directions held together cancel out: 1 - 1 = 0.
        float value = (AnyHeld(state, a.positive) ? 1.0f : 0.0f) - (AnyHeld(state, a.negative) ? 1.0f : 0.0f);
        if (a.axis == layout_.joystick.horizontal) h = value;
        if (a.axis == layout_.joystick.vertical) v = value;
    }
    input_.SetAxes(Device::Keyboard, h, v);
    // Names bound only to the pad have no keys and are skipped.
    for (const Binding& b : buttons_)
        if (!b.keys.empty()) input_.SetButton(Device::Keyboard, b.name, AnyHeld(state, b.keys));
}

void KeysAndPads::UpdatePad() {
    SDL_GameController* pad = Pad();
    // With no pad left the axes go back to zero; otherwise the last push of an unplugged stick
    // would keep steering.
    if (!pad) {
        input_.SetAxes(Device::Gamepad, 0.0f, 0.0f);
        return;
    }
    auto read = [pad](const PadAxis& a) {
        return a.sign * static_cast<float>(SDL_GameControllerGetAxis(pad, a.axis)) / 32767.0f;
    };
    // SDL axes run from -32768 to 32767, so a full push to the negative end divides to slightly
    // below -1 and needs the clamp.
    float x = std::clamp(read(padX_), -1.0f, 1.0f), y = std::clamp(read(padY_), -1.0f, 1.0f);
    StickAxes s = StickAxesFor(x, -y, 1.0f, layout_.gamepad.deadZone);
    if (layout_.gamepad.dpad) {
        auto held = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) ? 1.0f : 0.0f; };
        float dx = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        float dy = held(SDL_CONTROLLER_BUTTON_DPAD_UP) - held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        // A pressed d-pad replaces the stick altogether. Left and right together give 0, and if up
        // and down add nothing either, the stick stays in charge.
        if (dx != 0.0f || dy != 0.0f) s = {dx, dy};
    }
    input_.SetAxes(Device::Gamepad, s.horizontal, s.vertical);
}

void KeysAndPads::ClickIfShown(const std::string& name, engine::World& world) {
    // Only a shown UI object can be pressed; a key for a hidden one does nothing.
    if (world.Find(name)) input_.Click(name);
}

// Translates one event. In a menu it only reports focus moves and presses in the result; in play
// it writes to the input and clicks UI objects, and the result says just whether the device was
// used.
MenuAction KeysAndPads::Handle(const SDL_Event& e, bool menu, engine::World& world) {
    MenuAction act;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            act.used = true;
            SDL_Scancode k = e.key.keysym.scancode;
            bool down = e.type == SDL_KEYDOWN;
            if (menu) {
                // Key releases do nothing in a menu, though they still count as use of the keys.
                if (!down) break;
                for (const AxisBinding& a : axes_) {
                    int dir = Has(a.positive, k) ? 1 : Has(a.negative, k) ? -1 : 0;
                    if (a.axis == layout_.joystick.horizontal) act.dx += dir;
                    if (a.axis == layout_.joystick.vertical) act.dy -= dir;  // up on screen is y down
                }
                // Held keys repeat, which may keep moving the focus, but a press counts only on
                // the first key-down, so holding the key doesn't press again and again.
                act.press = !e.key.repeat && Has(menuKeys_, k);
                break;
            }
            UpdateKeyboard();
            if (down && !e.key.repeat)
                for (const Binding& b : clicks_)
                    if (Has(b.keys, k)) ClickIfShown(b.name, world);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here "which" is a device index, as opening needs; in the removed event below it is
            // an instance id, hence the different lookup.
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(p);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            for (auto it = pads_.begin(); it != pads_.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != e.cdevice.which) continue;
                SDL_GameControllerClose(*it);
                // Erasing invalidates the iterator, so the loop must end right after it.
                pads_.erase(it);
                break;
            }
            // An unplugged pad sends no button-up events, so its held buttons are released here.
            // UpdatePad then reads the axes from whichever pad is current, or zeroes them.
            for (const Binding& b : buttons_) input_.SetButton(Device::Gamepad, b.name, false);
            UpdatePad();
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Only the current pad steers; motion from any other is ignored.
            if (!Pad() || e.caxis.which != SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Pad()))) break;
            float v = std::fabs(static_cast<float>(e.caxis.value)) / 32767.0f;
            // Motion within the dead zone doesn't count as use, so a resting stick that jitters
            // isn't taken for the player's input.
            if (v > layout_.gamepad.deadZone) act.used = true;
            if (!menu) {
                UpdatePad();
                break;
            }
            // A push past half way moves the focus once; the stick must come back first.
            float x = static_cast<float>(SDL_GameControllerGetAxis(Pad(), SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f;
            float y = static_cast<float>(SDL_GameControllerGetAxis(Pad(), SDL_CONTROLLER_AXIS_LEFTY)) / 32767.0f;
            // Each axis becomes -1, 0 or 1. Moving through 0.6, 0.8, 0.4, 0.6 gives 1, 1, 0, 1,
            // and the focus moves at the first and last of these. SDL's y grows downwards like the
            // focus's dy, so no flip is needed.
            int sx = x > 0.5f ? 1 : x < -0.5f ? -1 : 0, sy = y > 0.5f ? 1 : y < -0.5f ? -1 : 0;
            if (sx != stickX_ && sx != 0) act.dx = sx;
            if (sy != stickY_ && sy != 0) act.dy = sy;
            // Stored even when zero, since coming back to the middle is what allows the next move.
            stickX_ = sx;
            stickY_ = sy;
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!Pad() || e.cbutton.which != SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Pad()))) break;
            act.used = true;
            auto b = static_cast<SDL_GameControllerButton>(e.cbutton.button);
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (menu) {
                if (!down) break;
                if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) act.dx = -1;
                if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) act.dx = 1;
                if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) act.dy = -1;
                if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) act.dy = 1;
                act.press = std::find(menuButtons_.begin(), menuButtons_.end(), b) != menuButtons_.end();
                break;
            }
            for (const Binding& bb : buttons_)
                if (std::find(bb.buttons.begin(), bb.buttons.end(), b) != bb.buttons.end())
                    input_.SetButton(Device::Gamepad, bb.name, down);
            if (down)
                for (const Binding& bb : clicks_)
                    if (std::find(bb.buttons.begin(), bb.buttons.end(), b) != bb.buttons.end()) ClickIfShown(bb.name, world);
            // The d-pad arrives as button events, not axis motion, so the axes must be worked out
            // again here for it to steer.
            UpdatePad();
            break;
        }
        default: break;
    }
    return act;
}

}  // namespace frontend
