// The frost sword's end: its animation calls DestroySequence once the
// sword is out, and the sword is gone half a second later.
#pragma once

#include "engine/class_info.h"

namespace game {

class FrostSwordDestroy : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<FrostSwordDestroy>& c);

    // Removes the sword 0.5 s later.
    void DestroySequence();
};

}  // namespace game
