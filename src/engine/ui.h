// UI widgets as components: text, image (with a fill fraction), slider and
// button. A panel is any object with widgets below it, shown and hidden by
// activating it. Widgets are laid out in screen space with an anchor (a
// point of the screen, 0..1 from the bottom left), an offset and a size in
// reference pixels (scaled so that the reference height fills the window),
// so the HUD fits any window shape; or, with `worldSpace`, at their object's
// place in the arena with sizes in world units (the bars over monsters).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/field_types.h"

namespace engine {

template <class T>
class ClassBuilder;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: bottom-left corner
    bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

class Widget : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};  // screen point, 0..1 from the bottom left
    Vec2 pivot{0.5f, 0.5f};   // point of the widget placed at the anchor
    Vec2 offset;              // reference pixels (world units in world space)
    Vec2 size{100.0f, 40.0f}; // reference pixels (world units in world space)
    bool worldSpace = false;
    bool fillWidth = false;   // spans the whole screen across, whatever its shape (bands, backdrops)
    bool fillHeight = false;  // spans it top to bottom
    int order = 0;            // higher draws later (on top)

    // The widget's rectangle on a screen of w × h pixels whose reference
    // height is `referenceHeight` (screen space only).
    Rect ScreenRect(float screenW, float screenH, float referenceHeight) const;
    // The rectangle in world units (world space only).
    Rect WorldRect() const;

protected:
    template <class T>
    static void DescribeLayout(ClassBuilder<T>& c);
};

class Text : public Widget {
public:
    static void Describe(ClassBuilder<Text>& c);
    std::string text;
    float fontSize = 28.0f;  // reference pixels
    Color color = Color::White();
    std::string align = "center";  // "left", "center" or "right"
    bool outline = true;           // a dark rim, readable over the arena
};

class Image : public Widget {
public:
    static void Describe(ClassBuilder<Image>& c);
    SpriteRef sprite;              // drawn stretched; none: a plain rectangle
    Color color = Color::White();

    // The filled share, 0..1, from the left.
    float fillAmount() const { return fillAmount_; }
    void SetFill(float fraction);  // clamped to 0..1

private:
    friend class ClassBuilder<Image>;
    float fillAmount_ = 1.0f;
};

class Slider : public Widget {
public:
    static void Describe(ClassBuilder<Slider>& c);
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Color fillColor{0.85f, 0.15f, 0.15f, 1.0f};
    Color backColor{0.1f, 0.1f, 0.1f, 0.8f};

    float value() const { return value_; }
    void SetValue(float v);  // clamped to the range
    // The filled share of the bar, 0..1.
    float normalized() const;

private:
    float value_ = 0.0f;
};

// A button bound in level data to a named operation on an object, with an
// optional argument. When it is not interactable it refuses presses.
class Button : public Widget {
public:
    static void Describe(ClassBuilder<Button>& c);
    ObjectRef target;
    std::string operation;
    Arg argument;
    bool interactable = true;
    std::string label;
    Color color{0.2f, 0.25f, 0.35f, 0.9f};

    // Presses it: calls the bound operation unless it refuses presses.
    // Returns whether it was accepted.
    bool Press();
};

// Carries out the UI presses of this step (Input::Click by object name).
void ProcessButtonPresses(World& world);

}  // namespace engine
