// The rune of the wizard's frost spike: it glows under the player for a
// moment (its animation then calls DestroySequence), and wherever it is
// destroyed an ice spike rises. A rune that goes with its scene, when the
// level reloads, leaves no spike: there is no level left for it.
#pragma once

#include "engine/class_info.h"

namespace game {

class FrostRuneScript : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<FrostRuneScript>& c);

    FIELDS_OF(FrostRuneScript);
    DECLARE_FIELD(engine::TemplateRef, frostImpale);  // the ice spike, with an Impale

    // Called by its animation at its end: destroys the rune.
    void DestroySequence();

    void OnDestroy() override;
};

}  // namespace game
