// The shot of the planty and the worm: flies along its own local left
// (its creator turns it so that this points at the player), hurts the
// player it enters with its `damage` and is gone, and is removed once it
// leaves the arena. Anything else it touches, it flies through.
//
// Its creators write the damage into the shot template itself when they
// start, so every shot made afterwards carries the amount written last.
#pragma once

#include "engine/class_info.h"

namespace game {

class enemyBullet : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<enemyBullet>& c);

    FIELDS_OF(enemyBullet);
    DECLARE_FIELD(float, damage) = 0.0f;  // sent with "TakeDamage"; written into the template by the creator
    DECLARE_FIELD(float, _speed) = 8.0f;  // units per second

    void SetDamage(float dmg);
    // The bounds test at the end of every frame step: removes the shot once
    // it lies strictly outside the arena.
    void CheckDestroy();

    void Update() override;
    void OnTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game
