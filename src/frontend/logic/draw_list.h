// What a frame shows, read from the world without changing it: the camera's
// view (world units to screen pixels), the sprites in draw order and the UI
// widgets in draw order. Pure code, so the order can be tested without a
// display.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace frontend {

// The camera's view on a screen of w × h pixels (y down).
struct View {
    float centerX = 0.0f, centerY = 0.0f;  // world point at the middle of the screen
    float pixelsPerUnit = 40.0f;
    float screenW = 0.0f, screenH = 0.0f;

    float ScreenX(float worldX) const { return screenW * 0.5f + (worldX - centerX) * pixelsPerUnit; }
    float ScreenY(float worldY) const { return screenH * 0.5f - (worldY - centerY) * pixelsPerUnit; }
    float WorldX(float screenX) const { return centerX + (screenX - screenW * 0.5f) / pixelsPerUnit; }
    float WorldY(float screenY) const { return centerY - (screenY - screenH * 0.5f) / pixelsPerUnit; }
};

// The first active object with a camera among the live objects (in
// creation order); null when there is none.
engine::GameObject* FindCameraObject(const std::vector<engine::GameObject*>& live);

// The view of that camera: its position is the centre and `height` world
// units fill the screen's height. Without a camera: the origin, 18 units.
View MakeView(const engine::GameObject* camera, float screenW, float screenH);

struct SpriteItem {
    const engine::Sprite* sprite = nullptr;
    int layer = 0;
    float y = 0.0f;
    bool ySort = true;
    int order = 0;
    size_t sequence = 0;  // creation order, so that equals keep a stable order
};

// Whether `a` draws before (behind) `b`: by sorting layer; then, within a
// layer, sprites without ySort behind the height-sorted ones, and lower y
// in front among those; then by order; then by creation.
bool DrawsBefore(const SpriteItem& a, const SpriteItem& b);

// The sprites of active objects, in draw order, into `out` (reused).
void CollectSprites(const std::vector<engine::GameObject*>& live, std::vector<SpriteItem>& out);

struct WidgetItem {
    engine::Widget* widget = nullptr;
    int order = 0;
    size_t sequence = 0;
};

// The widgets of active objects, world-space ones and screen-space ones
// apart, each list by order and then creation. A widget shows only while
// its object (its panel) is active in the hierarchy.
void CollectWidgets(const std::vector<engine::GameObject*>& live, std::vector<WidgetItem>& worldSpace,
                    std::vector<WidgetItem>& screenSpace);

// A widget's rectangle in screen pixels, y down (x, y: top-left corner):
// screen-space widgets by their anchors, world-space ones through the view.
struct ScreenBox {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};
ScreenBox BoxOf(const engine::Widget& widget, const View& view, float referenceHeight);

// The UI buttons that a touch, a click or the menu focus can press, as
// drawn this frame: world-space ones first, then screen-space ones, each in
// draw order (so later ones lie on top). A button that a screen-space image
// drawn after it covers whole (the pause menu's backdrop over the level's
// buttons) is left out.
struct ButtonPlace {
    engine::Button* button = nullptr;
    ScreenBox box;
};
void PlaceButtons(const std::vector<WidgetItem>& worldSpace, const std::vector<WidgetItem>& screenSpace,
                  const View& view, float referenceHeight, std::vector<ButtonPlace>& out);

// The reference height to lay the screen-space UI out with on a w × h
// screen, so that the level data's reference height spans the screen's
// shorter side: the HUD, the menus and their buttons keep one size on a
// phone held either way (a layout anchored to the corners and the middle
// fits both), and follow the window's size as the on-screen controls do.
float UiReferenceHeight(float referenceHeight, float w, float h);

// The pixel size of a text of `fontSize` reference pixels drawn at `scale`
// pixels per reference pixel, never below `minShare` of the screen's
// shorter side, so that every text stays legible on a small screen.
float TextPixelSize(float fontSize, float scale, float shorterSide, float minShare);

}  // namespace frontend
