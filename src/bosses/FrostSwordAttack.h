// The wizard's frost sword, the part that hurts: a player who enters it is
// sent "TakeDamage" with its damage and "TakeDamageLoc" with its position;
// every new touch hits again. (FrostSwordDestroy removes it.)
#pragma once

#include "engine/class_info.h"
#include "engine/physics.h"

namespace game {

class FrostSwordAttack : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<FrostSwordAttack>& c);

    FIELDS_OF(FrostSwordAttack);
    DECLARE_FIELD(float, damage) = 0.0f;  // sent with "TakeDamage"; level data

    void SetDamage(float dmg);

    void OnTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game
