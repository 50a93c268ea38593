/*
 * Computes widget rectangles, keeps slider and fill values in range, and turns clicks into calls
 * on game objects. Each widget class declares the shared layout through DescribeLayout and then
 * its own fields, some with a check on the loaded values. A press goes from the input's click list
 * through ProcessButtonPresses, which finds the object by name, to Button::Press, which sends the
 * operation to the target through World::SendMessage.
 */
#include "engine/ui.h"

#include "engine/class_info.h"
#include "engine/input.h"
#include "engine/world.h"

namespace engine {

Rect Widget::ScreenRect(float screenW, float screenH, float referenceHeight) const {
    // A reference height of 540 on a 960 by 270 screen gives scale 0.5: a 100 by 40 widget becomes
    // 50 by 20, and with anchor and pivot at 0.5 and no offset its left edge is 480 - 25 = 455.
    float scale = referenceHeight > 0.0f ? screenH / referenceHeight : 1.0f;
    float w = size.x * scale, h = size.y * scale;
    float ax = anchor.x * screenW + offset.x * scale;
    float ay = anchor.y * screenH + offset.y * scale;
    Rect r{ax - pivot.x * w, ay - pivot.y * h, w, h};
    // Filling overrides anchor, offset and size on its own axis; the other axis keeps them.
    if (fillWidth) r.x = 0.0f, r.w = screenW;
    if (fillHeight) r.y = 0.0f, r.h = screenH;
    return r;
}

// Anchor, fill flags and the object's rotation play no part here; size and offset are taken
// unscaled.
Rect Widget::WorldRect() const {
    Vec3 p = gameObject().position();
    float ax = p.x + offset.x, ay = p.y + offset.y;
    return {ax - pivot.x * size.x, ay - pivot.y * size.y, size.x, size.y};
}

template <class T>
void Widget::DescribeLayout(ClassBuilder<T>& c) {
    c.Field("anchor", &Widget::anchor).Within(bounds::Coordinate());
    c.Field("pivot", &Widget::pivot).Within(bounds::Coordinate());
    c.Field("offset", &Widget::offset).Within(bounds::Coordinate());
    c.Field("size", &Widget::size).Within(bounds::Size());
    c.Field("worldSpace", &Widget::worldSpace);
    c.Field("fillWidth", &Widget::fillWidth);
    c.Field("fillHeight", &Widget::fillHeight);
    c.Field("order", &Widget::order);
}

void Text::Describe(ClassBuilder<Text>& c) {
    c.Name("Text");
    DescribeLayout(c);
    c.Field("text", &Text::text);
    c.Field("fontSize", &Text::fontSize).Within(bounds::Extent());
    c.Field("color", &Text::color);
    c.Field("align", &Text::align);
    c.Field("outline", &Text::outline);
    c.Check([](const Text& t) -> std::string {
        if (t.align != "left" && t.align != "center" && t.align != "right")
            return "align: must be \"left\", \"center\" or \"right\"";
        return "";
    });
}

void Image::SetFill(float fraction) { fillAmount_ = Clamp01(fraction); }

void Image::Describe(ClassBuilder<Image>& c) {
    c.Name("Image");
    DescribeLayout(c);
    c.Field("sprite", &Image::sprite);
    c.Field("color", &Image::color);
    c.Field("fillAmount", &Image::fillAmount_);
    // Data out of range is refused here, while SetFill clamps. Testing for inside the range makes
    // NaN fail too.
    c.Check([](const Image& i) {
        return i.fillAmount_ >= 0.0f && i.fillAmount_ <= 1.0f ? "" : "fillAmount: must lie in 0..1";
    });
}

void Slider::SetValue(float v) {
    // Sorts the limits first, so the clamp also works when code has set minValue above maxValue.
    float lo = minValue < maxValue ? minValue : maxValue;
    float hi = minValue < maxValue ? maxValue : minValue;
    value_ = v < lo ? lo : (v > hi ? hi : v);
}

float Slider::normalized() const {
    // Equal limits would divide by zero. Reversed limits work, as both signs flip: min 10, max 0,
    // value 4 gives -6 / -10 = 0.6.
    if (maxValue == minValue) return 0.0f;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Describe(ClassBuilder<Slider>& c) {
    c.Name("Slider");
    DescribeLayout(c);
    c.Field("minValue", &Slider::minValue);
    c.Field("maxValue", &Slider::maxValue);
    c.Field("value", &Slider::value_);
    c.Field("fillColor", &Slider::fillColor);
    c.Field("backColor", &Slider::backColor);
    c.Check([](const Slider& s) { return s.minValue < s.maxValue ? "" : "maxValue: must be above minValue"; });
}

void Button::Describe(ClassBuilder<Button>& c) {
    c.Name("Button");
    DescribeLayout(c);
    c.Field("target", &Button::target);
    c.Field("operation", &Button::operation);
    c.Field("argument", &Button::argument);
    c.Field("interactable", &Button::interactable);
    c.Field("label", &Button::label);
    c.Field("color", &Button::color);
}

// True means the message was sent; whether a component of the target answered it is not passed on.
bool Button::Press() {
    if (!interactable) return false;
    GameObject* t = target.get();
    if (!t || operation.empty()) {
        world().log().Error("button \"" + gameObject().name() + "\" has no target to call", "button:" + gameObject().name());
        return false;
    }
    world().SendMessage(*t, operation, argument);
    return true;
}

void ProcessButtonPresses(World& world) {
    for (const std::string& name : world.input().clicks()) {
        // Find skips inactive objects and returns the first match, so a hidden button counts as
        // missing.
        GameObject* o = world.Find(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b) {
            world.log().Error("press: no active button named \"" + name + "\"");
            continue;
        }
        b->Press();
    }
}

}  // namespace engine
