// A support item on the arena floor (tag "Buff"): a healing item or a speed
// boost, dropped by monsters. It is a plain record: the player reads its
// values when it walks over it and removes it with DestroyCommand().
#pragma once

#include "engine/class_info.h"

namespace game {

class SupportItems : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<SupportItems>& c);

    // Fields in declaration order; all level data.
    int supItemID = 0;            // 1 healing, 2 speed boost; any other id is left lying
    float healValue = 0.0f;       // life restored by a healing item
    float speedBoostValue = 0.0f; // factor on the player's speed during a boost
    float boostTime = 0.0f;       // seconds of a boost

    // Removes the item (at the end of the frame).
    void DestroyCommand();
};

}  // namespace game
