// The view, the sprite draw order and the widget lists (see draw_list.h).
#include "frontend/logic/draw_list.h"

#include <algorithm>

#include "engine/object.h"

namespace frontend {

// An inactive camera is passed over, so switching one off hands the view to the next active one in
// the list.
engine::GameObject* FindCameraObject(const std::vector<engine::GameObject*>& live) {
    for (engine::GameObject* o : live)
        if (o->activeInHierarchy() && o->GetComponent<engine::Camera>()) return o;
    return nullptr;
}

// A camera that is not null must have a Camera component, as the result of FindCameraObject has;
// its height is read below without a check.
View MakeView(const engine::GameObject* camera, float screenW, float screenH) {
    View v;
    v.screenW = screenW;
    v.screenH = screenH;
    float height = 18.0f;
    if (camera) {
        engine::Vec3 p = camera->position();
        v.centerX = p.x;
        v.centerY = p.y;
        height = camera->GetComponent<engine::Camera>()->height;
    }
    // The camera's height fits the window's shorter side: a landscape window
    // shows `height` units top to bottom, a phone held upright the same
    // number across, so the arena around the player stays in view either way.
    float shorter = screenW < screenH ? screenW : screenH;
    // With a height of 18, windows of 1280 x 720 and 720 x 1280 both get 720 / 18 = 40 pixels per
    // unit. A window without size or a height of 0 falls back to 1, which keeps WorldX and WorldY
    // from dividing by zero.
    v.pixelsPerUnit = height > 0.0f && shorter > 0.0f ? shorter / height : 1.0f;
    return v;
}

bool DrawsBefore(const SpriteItem& a, const SpriteItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.ySort != b.ySort) return !a.ySort;
    // Both sprites have the same ySort here, so testing a's is enough.
    if (a.ySort && a.y != b.y) return a.y > b.y;  // higher up the screen is further away
    if (a.order != b.order) return a.order < b.order;
    // CollectSprites gives each item its own sequence, so two different items never tie. That
    // matters because std::sort does not keep the order of equals, and tied sprites could swap
    // from frame to frame.
    return a.sequence < b.sequence;
}

void CollectSprites(const std::vector<engine::GameObject*>& live, std::vector<SpriteItem>& out) {
    out.clear();
    size_t sequence = 0;
    for (engine::GameObject* o : live) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* s = dynamic_cast<const engine::Sprite*>(c.get());
            if (!s) continue;
            // An object with several sprites adds one item for each. The item points at the
            // component itself and copies its sorting values, so the list must be collected again
            // once objects move or go away.
            out.push_back({s, s->sortingLayer, o->position().y, s->ySort, s->order, sequence++});
        }
    }
    std::sort(out.begin(), out.end(), DrawsBefore);
}

void CollectWidgets(const std::vector<engine::GameObject*>& live, std::vector<WidgetItem>& worldSpace,
                    std::vector<WidgetItem>& screenSpace) {
    worldSpace.clear();
    screenSpace.clear();
    // One counter serves both lists. The gaps this leaves in each do no harm, as sequences are
    // only compared.
    size_t sequence = 0;
    for (engine::GameObject* o : live) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            auto* w = dynamic_cast<engine::Widget*>(c.get());
            if (!w) continue;
            (w->worldSpace ? worldSpace : screenSpace).push_back({w, w->order, sequence++});
        }
    }
    auto byOrder = [](const WidgetItem& a, const WidgetItem& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    std::sort(worldSpace.begin(), worldSpace.end(), byOrder);
    std::sort(screenSpace.begin(), screenSpace.end(), byOrder);
}

ScreenBox BoxOf(const engine::Widget& widget, const View& view, float referenceHeight) {
    if (widget.worldSpace) {
        engine::Rect r = widget.WorldRect();
        // The rectangle's y is its lower edge in a y-up space, so the top-left corner on a y-down
        // screen comes from y + h. The screen-space case below flips the same way: y 20 and h 50
        // on a screen 600 high give 600 - 70 = 530.
        return {view.ScreenX(r.x), view.ScreenY(r.y + r.h), r.w * view.pixelsPerUnit, r.h * view.pixelsPerUnit};
    }
    engine::Rect r = widget.ScreenRect(view.screenW, view.screenH, referenceHeight);
    return {r.x, view.screenH - (r.y + r.h), r.w, r.h};
}

// Both lists must already be in draw order, as CollectWidgets leaves them, because a widget's
// index decides what lies over it.
void PlaceButtons(const std::vector<WidgetItem>& worldSpace, const std::vector<WidgetItem>& screenSpace,
                  const View& view, float referenceHeight, std::vector<ButtonPlace>& out) {
    out.clear();
    // Screen-space images drawn after a button that hold all of it (a menu's
    // backdrop) shut it off, so that nothing is pressed through the menu.
    auto covered = [&](const ScreenBox& box, size_t firstAfter) {
        for (size_t i = firstAfter; i < screenSpace.size(); ++i) {
            if (!dynamic_cast<const engine::Image*>(screenSpace[i].widget)) continue;
            ScreenBox c = BoxOf(*screenSpace[i].widget, view, referenceHeight);
            // A single image has to hold the whole box, shared edges included. A partial cover, or
            // two images that cover it only together, leaves the button pressable.
            if (c.x <= box.x && c.y <= box.y && c.x + c.w >= box.x + box.w && c.y + c.h >= box.y + box.h) return true;
        }
        return false;
    };
    for (const auto* list : {&worldSpace, &screenSpace})
        for (size_t i = 0; i < list->size(); ++i)
            if (auto* b = dynamic_cast<engine::Button*>((*list)[i].widget)) {
                ScreenBox box = BoxOf(*b, view, referenceHeight);
                // A world-space button is checked against the whole screen-space list, which lies
                // on top of it. A screen-space one at index 2 is checked from 3 on, so images
                // drawn beneath it do not count.
                if (!covered(box, list == &screenSpace ? i + 1 : 0)) out.push_back({b, box});
            }
}

float UiReferenceHeight(float referenceHeight, float w, float h) {
    // Written as negated comparisons so that NaN is caught along with zero and negative sizes.
    if (!(referenceHeight > 0.0f) || !(w > 0.0f) || !(h > 0.0f)) return referenceHeight;
    // A reference of 720 stays 720 on 1280 x 720 and becomes 1280 on 720 x 1280; screen height
    // over reference height is 1 in both.
    return referenceHeight * h / std::min(w, h);
}

float TextPixelSize(float fontSize, float scale, float shorterSide, float minShare) {
    // A font size of 20 at scale 0.5 gives 10, but a share of 0.02 of a 720 pixel side raises it
    // to 14.4.
    return std::max(fontSize * scale, minShare * shorterSide);
}

}  // namespace frontend
