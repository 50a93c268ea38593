// What the frontend draws of the world: sprites (a frame, a size in world
// units, a tint) and the camera whose position the game sets. Nothing here
// decides play; the draw order is by layer, then by height (lower y in
// front), then by order.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/field_types.h"

namespace engine {

template <class T>
class ClassBuilder;

class Sprite : public Component {
public:
    static void Describe(ClassBuilder<Sprite>& c);

    SpriteRef sprite;                  // the frame shown when no animator sets one
    Vec2 size{1.0f, 1.0f};             // world units
    Color color = Color::White();      // tint, multiplied with the pixels (white: the art as drawn)
    bool tintFlash = false;            // the tint shows as a bright flash of its colour over the art
                                       // (hit tints), not multiplied with it
    int sortingLayer = 0;              // higher layers draw over lower ones
    int order = 0;                     // within a layer and height
    bool flipX = false;
    bool ySort = true;                 // lower objects in front of higher ones
    bool tiled = false;                // repeat the frame at 16 pixels per unit over `size` (floors)

    // The frame to draw now: the animator's, if the object has one.
    const std::string& frame() const;
    void SetFrame(const std::string& name) { current_ = name; }

private:
    std::string current_;
};

// An orthographic camera looking down at the arena. The frontend shows
// `height` world units along the window's shorter side (top to bottom in
// landscape, across when the phone is held upright).
class Camera : public Component {
public:
    static void Describe(ClassBuilder<Camera>& c);

    float height = 18.0f;
    Color background{0.08f, 0.08f, 0.1f, 1.0f};
};

}  // namespace engine
