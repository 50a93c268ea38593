// The ice spike that rises under the player where a frost rune of the
// penguin wizard went out: it hurts the player who touches it with its
// `damage`, and stays 5 s after it stands (its rising animation calls
// DestroySequence once it stands).
#pragma once

#include "engine/class_info.h"

namespace game {

class Impale : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Impale>& c);

    FIELDS_OF(Impale);
    DECLARE_FIELD(float, damage) = 0.0f;  // sent with "TakeDamage"; level data

    void SetDamage(float dmg);
    // Called by its animation once it stands: removes the spike 5 s later.
    void DestroySequence();

    void OnCollisionEnter(const engine::Contact& contact) override;
};

}  // namespace game
