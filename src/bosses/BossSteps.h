// What the two bosses share beside the enemy cycle: the fall that ends a
// boss level, and the texts of their health bars.
#pragma once

#include <string>

#include "engine/class_info.h"
#include "game/HealthEvent.h"

namespace game {

class SpawnManager;

namespace boss {

// A boss whose life is used up, in this order: tells the director where it
// fell (the trader stands there), plays `dead` at that spot as a sound of
// its own, destroys its object, lowers the director's count, ends the
// level's budget, calls the end-of-level check and leaves `particle` where
// it fell. No gold and no drop: the trader takes their place.
void Fall(engine::Behaviour& self, SpawnManager& director, const engine::SoundRef& dead,
          const engine::TemplateRef& particle);

// The life text of a boss bar: "%" and the fraction in percent with two
// decimals and a digit before the point only from 1 up ("%100.00",
// "%85.30", "%.50", "%-6.00"). Halves round away from zero.
std::string LifePercentText(float pct);

// A bar's handler on a boss's event: calls `handle` on the bar, held by
// handle, so that it does nothing once the bar is gone.
template <class Bar>
HealthEvent::Handler Forward(Bar& bar, void (Bar::*handle)(float)) {
    engine::Ref<Bar> self(&bar);
    return [self, handle](float value) {
        if (Bar* b = self.get()) (b->*handle)(value);
    };
}

// The shield text of the wizard's bar: "Shield:" and the points in their
// shortest plain decimal form ("Shield:50", "Shield:12.5"); empty at 0 or
// below, when no shield is up.
std::string ShieldText(float value);

}  // namespace boss
}  // namespace game
