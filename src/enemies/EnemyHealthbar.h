// The small bar over a slime: a world-space image whose filled share shows
// the slime's life as a fraction of its maximum. It learns of changes only
// through the slime's health event, to which it subscribes when created.
#pragma once

#include "engine/class_info.h"
#include "engine/ui.h"

namespace game {

class EnemyHealthbar : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<EnemyHealthbar>& c);

    engine::Ref<engine::Image> _foreground;  // the coloured part of the bar

    // The handler on the slime's OnHealtPctChanged: the fill follows the
    // health fraction; the image clamps it, so a killing blow shows empty.
    void HandleHealthChanged(float pct);

    // Finds the slime on its own object or the nearest parent that has one
    // and subscribes; without one the bar never changes.
    void Awake() override;
};

}  // namespace game
