// The camera follower: after every other behaviour's frame step, the camera
// covers a fixed share of the way to its target (the player) plus an
// offset. The share is per frame, so the pace follows the frame rate. The
// camera is not held inside the arena, and stands still once the target is
// gone.
#pragma once

#include "engine/class_info.h"

namespace game {

class CameraMovement : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<CameraMovement>& c);

    // Fields in declaration order; all level data.
    engine::ObjectRef target;    // what the camera follows: the player
    float smoothSpeed = 0.125f;  // share of the remaining distance covered per frame (above 1 counts as 1)
    engine::Vec3 offset;         // added to the target's position; its z keeps the camera in front

    void LateUpdate() override;
};

}  // namespace game
