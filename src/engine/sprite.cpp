/*
 * Ties the fields of sprites and cameras to their names in level data, and picks the frame a
 * sprite shows: a name given through SetFrame wins over the declared one.
 */
#include "engine/sprite.h"

#include "engine/class_info.h"

namespace engine {

void Sprite::Describe(ClassBuilder<Sprite>& c) {
    c.Name("Sprite");
    c.Field("sprite", &Sprite::sprite);
    c.Field("size", &Sprite::size).Within({-bounds::kMaxSize, bounds::kMaxSize});  // below 0: mirrored
    c.Field("color", &Sprite::color);
    c.Field("tintFlash", &Sprite::tintFlash);
    c.Field("sortingLayer", &Sprite::sortingLayer);
    c.Field("order", &Sprite::order);
    c.Field("flipX", &Sprite::flipX);
    c.Field("ySort", &Sprite::ySort);
    c.Field("tiled", &Sprite::tiled);
}

// Returns a reference into the sprite, so a later SetFrame can change what the caller holds.
// SetFrame with an empty name brings back the declared frame.
const std::string& Sprite::frame() const { return current_.empty() ? sprite.name : current_; }

void Camera::Describe(ClassBuilder<Camera>& c) {
    c.Name("Camera");
    c.Field("height", &Camera::height).Within(bounds::Extent());
    c.Field("background", &Camera::background);
}

}  // namespace engine
