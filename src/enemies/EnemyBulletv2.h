// The evil slime's shot: the planty's shot flying the other way, along its
// own local right (the slime turns it so that this points at the player).
// It hurts the player it enters with its `damage` and is gone, is removed
// once it leaves the arena, and flies through anything else.
//
// The slime writes the damage into the shot template itself when it starts.
#pragma once

#include "engine/class_info.h"

namespace game {

class EnemyBulletv2 : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<EnemyBulletv2>& c);

    FIELDS_OF(EnemyBulletv2);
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
