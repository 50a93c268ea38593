// A melee hit box: a child of the player with a trigger collider, shown
// for the length of a strike on one side of the player. Every enemy whose
// contact begins while it shows is hit once with the weapon's damage.
#pragma once

#include "engine/class_info.h"

namespace game {

class PlayerMovement;

class PlayerMeleeAttack : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<PlayerMeleeAttack>& c);

    // Fields in declaration order.
    engine::Ref<PlayerMovement> player;  // the controller on the parent, taken when the box first runs
    float _damage = 0.0f;                // the player's weapon damage, refreshed every frame

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const engine::Contact& other) override;
};

}  // namespace game
