// A flame that circles the spot where it appeared on a widening circle, and
// hurts the player at every new touch. It lives 2.75 s from its first
// frame, whatever it touches. Which template carries it, and who makes it,
// is level data.
//
// The circle follows the game clock, not the flame's own age: on its first
// frame the flame jumps from where it was made to the point that the clock
// gives. The radius grows by `_circleGrowSpeed` every frame, however long
// the frame.
#pragma once

#include "engine/class_info.h"

namespace game {

class SpiralMovement : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<SpiralMovement>& c);

    FIELDS_OF(SpiralMovement);
    DECLARE_FIELD(float, _circleSpeed) = 1.0f;      // radians per second of game time; positive turns clockwise
    DECLARE_FIELD(float, _circleSize) = 1.0f;       // the radius now
    DECLARE_FIELD(float, _circleGrowSpeed) = 0.1f;  // added to the radius once per frame

    void Start() override;
    void Update() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    DECLARE_FIELD(float, x) = 0.0f;  // the centre: its position when it first ran
    DECLARE_FIELD(float, y) = 0.0f;
};

}  // namespace game
