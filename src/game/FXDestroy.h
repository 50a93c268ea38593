// Removes a short-lived effect when its animation ends: the level data
// binds DestroySequence to an event at the end of the effect's clip.
#pragma once

#include "engine/class_info.h"

namespace game {

class FXDestroy : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<FXDestroy>& c);
    // Destroys its own object (at the end of the frame).
    void DestroySequence();
};

}  // namespace game
