// The crack that the shroom opens under the player's feet: it hurts the
// player who touches it for 10 and stays until its opening animation ends
// (the animation calls DestroySequence).
//
// The shroom sets its `Damage` in the crack template when it starts; the
// crack itself always sends 10.
#pragma once

#include "engine/class_info.h"

namespace game {

class ShroomCrack : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<ShroomCrack>& c);

    FIELDS_OF(ShroomCrack);

    // The property Damage.
    float Damage() const { return damage; }
    void Damage(float value) { damage = value; }

    // Called by its animation at the end: removes the crack at the end of the frame.
    void DestroySequence();

    void OnCollisionEnter(const engine::Contact& contact) override;

private:
    DECLARE_FIELD(float, damage) = 0.0f;  // written by the shroom; the contact sends 10 whatever it holds
};

}  // namespace game
