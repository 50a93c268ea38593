// The camera that follows the player.
#include "game/CameraMovement.h"

namespace game {

using namespace engine;

void CameraMovement::Describe(ClassBuilder<CameraMovement>& c) {
    c.Name("CameraMovement");
    c.Field("target", &CameraMovement::target);
    c.Field("smoothSpeed", &CameraMovement::smoothSpeed);
    c.Field("offset", &CameraMovement::offset);
}

void CameraMovement::LateUpdate() {
    GameObject* followed = target.get();
    if (!followed) return;
    Vec3 desired = followed->position() + offset;
    // With a share of 0.125, a camera 8 units away moves 1 unit this frame and 0.875 the next, so
    // it slows down as it closes in.
    gameObject().SetPosition(Lerp(gameObject().position(), desired, smoothSpeed));
}

}  // namespace game
