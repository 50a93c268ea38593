// The player's bullet: flies along its own -x axis, hurts the enemy it
// enters (and every other whose contact begins in the same step) with the
// damage of the weapon that fired it, and is gone after that step or once
// it leaves the arena.
#pragma once

#include <limits>

#include "engine/class_info.h"

namespace game {

class PlayerMovement;

class Bullet : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Bullet>& c);

    // Fields in declaration order.
    float _speed = 8.0f;                     // level data: units per second
    engine::Ref<PlayerMovement> _player;     // found by the tag "Player" when the bullet first runs
    float damage = 0.0f;                     // the player's weapon damage at that moment, kept for the flight

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const engine::Contact& other) override;

private:
    // Its own -x axis in the world, turned from its rotation only when that
    // changes (a bullet never turns), to spare a sine and cosine a frame.
    engine::Vec3 flight_;
    float flightTurn_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace game
