// Fingers, the mouse and the on-screen controls (see touch_controls.h).
#include "frontend/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/ui.h"
#include "engine/world.h"
#include "frontend/logic/hit_test.h"
#include "frontend/shapes.h"
#include "frontend/sprite_drawer.h"
#include "frontend/text_drawer.h"

namespace frontend {

// Settles what the frame's events will meet: whether the controls are active, where they stand and
// which are shown. Down tests touches against this state, and Draw and Covers read it too.
void TouchControls::Update(engine::World& world, float w, float h, float referenceHeight,
                           const std::vector<ButtonPlace>& ui, float reservedBottom) {
    ui_ = ui;
    bool scene = false;
    for (const std::string& name : layout_.showWhenActive) scene = scene || world.Find(name) != nullptr;
    // Taken before the hideWhenActive names are applied, so an object that hides the controls
    // clears active_ but leaves inPlay_ set.
    inPlay_ = scene && world.timeScale() > 0.0f;
    bool paused = layout_.hideWhenPaused && world.timeScale() <= 0.0f;
    for (const std::string& name : layout_.hideWhenActive) scene = scene && world.Find(name) == nullptr;
    bool active = scene && !paused;
    // Runs only on the change to inactive, and before placed_ is replaced, because the fingers
    // hold indices into the old placement.
    if (active_ && !active) ReleaseAll();
    active_ = active;

    placed_ = PlaceControls(layout_, w, h, referenceHeight, reservedBottom);
    // Kept the same length as placed_.buttons, since the other methods index both with one number.
    // Controls without a click object stay shown.
    controlShown_.assign(placed_.buttons.size(), true);
    for (size_t i = 0; i < placed_.buttons.size(); ++i) {
        const ControlButton& b = *placed_.buttons[i].def;
        if (b.click.empty()) continue;
        // A UI object that draws its own button is pressed as UI; an
        // absent one has nothing to press.
        engine::GameObject* o = world.Find(b.click);
        controlShown_[i] = o && !o->GetComponent<engine::Button>();
    }
    // Configured anew each frame, so the stick follows a change of window size or reserved space.
    VirtualJoystick::Settings s;
    s.floating = layout_.joystick.floating;
    s.restX = placed_.restX;
    s.restY = placed_.restY;
    s.radius = placed_.radius;
    s.deadZone = layout_.joystick.deadZone;
    joystick_.Configure(s);
}

// The pointer refers into fingers_ and is good only until a finger is added or removed.
TouchControls::Finger* TouchControls::Find(SDL_TouchID touch, SDL_FingerID finger) {
    for (Finger& f : fingers_)
        if (f.touch == touch && f.finger == finger) return &f;
    return nullptr;
}

bool TouchControls::Holds(size_t control) const {
    for (const Finger& f : fingers_)
        if (f.role == Role::Control && f.control == control) return true;
    return false;
}

// The role is chosen once, at the press, and kept until the lift: UI buttons and controls are
// tried first, the joystick strip only when neither is hit. UI buttons are tested even while the
// controls are inactive.
void TouchControls::Down(SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    shown_ = true;
    if (Finger* old = Find(touch, finger)) Let(*old);  // a lost lift: start afresh
    // The two lists run in parallel, UI buttons first, so a UI hit also indexes ui_. With three UI
    // buttons and placed control 0 hidden, control is {-1, -1, -1, 1, 2}: hit 1 means ui_[1], hit
    // 4 means placed control 2.
    std::vector<HitTarget> targets;
    std::vector<int> control;  // -1: a UI button, else the placed control
    for (const ButtonPlace& b : ui_) {
        targets.push_back({HitTarget::Shape::Box, b.box.x, b.box.y, b.box.w, b.box.h, 0.0f});
        control.push_back(-1);
    }
    if (active_)
        for (size_t i = 0; i < placed_.buttons.size(); ++i) {
            if (!controlShown_[i]) continue;
            const PlacedButton& p = placed_.buttons[i];
            targets.push_back({HitTarget::Shape::Circle, p.x, p.y, 0.0f, 0.0f, p.radius});
            control.push_back(static_cast<int>(i));
        }
    Finger f;
    f.touch = touch;
    f.finger = finger;
    int hit = PickTarget(targets, x, y, placed_.hitMargin);
    if (hit >= 0 && control[static_cast<size_t>(hit)] < 0) {
        engine::Button* b = ui_[static_cast<size_t>(hit)].button;
        f.role = Role::Ui;
        // Held as a reference to the object, not as a Button pointer, because the object may be
        // gone before the finger lifts; PressedButtons checks for that.
        f.ui = engine::ObjectRef(&b->gameObject());
        input_.Click(b->gameObject().name());
    } else if (hit >= 0) {
        f.role = Role::Control;
        f.control = static_cast<size_t>(control[static_cast<size_t>(hit)]);
        const ControlButton& def = *placed_.buttons[f.control].def;
        if (!def.button.empty()) input_.SetButton(Device::Touch, def.button, true);
        // A control may name both an input button and an object. The click happens once, at the
        // press, while the input button stays down until the lift.
        if (!def.click.empty()) input_.Click(def.click);
    } else if (active_ && !joystick_.engaged() && x >= placed_.zoneLeft && x <= placed_.zoneRight) {
        f.role = Role::Joystick;
        joystick_.Press(x, y);
        // Steering starts at zero and takes the stick's values from the first Move. The engaged()
        // test above keeps a second finger from taking over the stick.
        input_.SetAxes(Device::Touch, 0.0f, 0.0f);
    }
    // A finger that hit nothing is stored as well, with Role::None; its moves are ignored and its
    // lift just removes it.
    fingers_.push_back(f);
}

void TouchControls::Move(SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    Finger* f = Find(touch, finger);
    // Only the joystick follows movement: a finger that slides off a control keeps holding it
    // until it lifts.
    if (!f || f->role != Role::Joystick) return;
    joystick_.Move(x, y);
    StickAxes a = joystick_.axes();
    input_.SetAxes(Device::Touch, a.horizontal, a.vertical);
}

void TouchControls::Let(Finger& f) {
    // `f` lies inside fingers_, so it is copied before the erase. Erasing first also means that
    // Holds sees only the remaining fingers: with two on one control, the first lift leaves its
    // button down and the second releases it.
    Finger gone = f;
    fingers_.erase(fingers_.begin() + (&f - fingers_.data()));
    if (gone.role == Role::Joystick) {
        joystick_.Release();
        input_.SetAxes(Device::Touch, 0.0f, 0.0f);
    } else if (gone.role == Role::Control && gone.control < placed_.buttons.size() && !Holds(gone.control)) {
        const ControlButton& def = *placed_.buttons[gone.control].def;
        if (!def.button.empty()) input_.SetButton(Device::Touch, def.button, false);
    }
}

void TouchControls::Up(SDL_TouchID touch, SDL_FingerID finger) {
    if (Finger* f = Find(touch, finger)) Let(*f);
}

void TouchControls::ReleaseAll() {
    while (!fingers_.empty()) Let(fingers_.back());
    // Let skips a control whose index no longer fits the placement, so every button of the layout
    // is released here by name.
    for (const ControlButton& b : layout_.buttons)
        if (!b.button.empty()) input_.SetButton(Device::Touch, b.button, false);
    joystick_.Release();
    input_.SetAxes(Device::Touch, 0.0f, 0.0f);
}

bool TouchControls::Covers(float x, float y) const {
    if (!active_ || !shown_) return false;
    // Compares squared distances, edge included: at radius 50, a point 30 across and 40 down gives
    // 900 + 1600 = 2500 and is inside. The hit margin used by Down is not added.
    auto inside = [x, y](float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
    if (inside(joystick_.baseX(), joystick_.baseY(), placed_.radius)) return true;
    for (size_t i = 0; i < placed_.buttons.size(); ++i)
        if (controlShown_[i] && inside(placed_.buttons[i].x, placed_.buttons[i].y, placed_.buttons[i].radius)) return true;
    return false;
}

void TouchControls::PressedButtons(std::vector<const engine::Button*>& out) const {
    out.clear();
    for (const Finger& f : fingers_)
        if (f.role == Role::Ui)
            if (engine::GameObject* o = f.ui.get()) out.push_back(o->GetComponent<engine::Button>());
}

void TouchControls::Draw(SDL_Renderer* renderer, SpriteDrawer& sprites, TextDrawer& text) const {
    if (!active_ || !shown_) return;
    float alpha = layout_.opacity;
    auto shade = [alpha](Uint8 r, Uint8 g, Uint8 b, float a) {
        // The layout's opacity scales each part's own strength: 0.3 at opacity 0.5 gives 0.15, an
        // alpha of 38.
        return Rgba{r, g, b, static_cast<Uint8>(std::lround(std::clamp(a * alpha, 0.0f, 1.0f) * 255.0f))};
    };
    float s = placed_.scale;
    // The joystick: a ring for its reach and a knob under the thumb.
    float bx = joystick_.baseX(), by = joystick_.baseY(), r = placed_.radius;
    bool engaged = joystick_.engaged();
    FillCircle(renderer, bx, by, r, shade(10, 12, 24, engaged ? 0.45f : 0.3f));
    // The line width follows the layout's scale but stays at least 2 pixels, so the ring remains
    // visible on small screens.
    DrawRing(renderer, bx, by, r, std::max(2.0f, 4.0f * s), shade(255, 255, 255, engaged ? 0.8f : 0.55f));
    FillCircle(renderer, joystick_.knobX(), joystick_.knobY(), r * 0.42f, shade(255, 255, 255, engaged ? 0.85f : 0.6f));

    for (size_t i = 0; i < placed_.buttons.size(); ++i) {
        if (!controlShown_[i]) continue;
        const PlacedButton& p = placed_.buttons[i];
        bool held = Holds(i);
        FillCircle(renderer, p.x, p.y, p.radius, held ? shade(255, 220, 120, 0.7f) : shade(10, 12, 24, 0.42f));
        DrawRing(renderer, p.x, p.y, p.radius, std::max(2.0f, 4.0f * s), shade(255, 255, 255, held ? 0.95f : 0.7f));
        const ControlButton& def = *p.def;
        // A square of 1.1 radii fits inside the circle: at radius 50 it is 55 pixels wide, its
        // corners about 39 from the centre.
        float icon = p.radius * 1.1f;
        if (!def.icon.empty() && sprites.HasFrame(def.icon)) {
            sprites.DrawFrame(def.icon, {p.x - icon * 0.5f, p.y - icon * 0.5f, icon, icon},
                              {1.0f, 1.0f, 1.0f, std::min(1.0f, alpha + 0.3f)});
        } else if (!def.label.empty()) {
            // size() counts bytes, so a letter outside ASCII counts as two or more. At radius 50,
            // "OK" is drawn at 40 pixels and "Jump" at 18.
            float size = def.label.size() <= 2 ? p.radius * 0.8f : p.radius * 0.36f;
            SDL_FRect box{p.x - p.radius, p.y - p.radius, 2 * p.radius, 2 * p.radius};
            text.Draw(def.label, size, box, TextAlign::Center,
                      {255, 255, 255, static_cast<Uint8>(std::lround(std::min(1.0f, alpha + 0.3f) * 255.0f))}, true);
        }
    }
}

}  // namespace frontend
