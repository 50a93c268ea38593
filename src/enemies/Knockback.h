// The push-back of the flame spirit and the penguin knight, a component on
// the monster's own object (beside its body and sprite): each hit pushes the
// monster away from the damage source and tints it red for
// `_knockbackTime`; bumping into another monster stops both (without the
// slime's log line).
//
// Pushes do not merge: each runs its own routine, so the first to end stops
// the body and clears `knockbackStatus` while a later push still waits.
#pragma once

#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/routine.h"

namespace game {

class Knockback : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Knockback>& c);

    FIELDS_OF(Knockback);
    DECLARE_FIELD(float, _knockbackTime) = 0.0f;    // seconds that one push lasts; level data
    DECLARE_FIELD(bool, knockbackStatus) = false;   // a push is running
    DECLARE_FIELD(engine::Ref<engine::Body>, body);  // its object's, looked up when the object is created

    // `damageDir` is the unit vector from the monster toward the damage
    // source; starts KnockbackRoutine(damageDir) on this component.
    void StartKnockbackRoutine(engine::Vec3 damageDir);
    // The push itself; a caller may start it on this component directly.
    engine::Routine KnockbackRoutine(engine::Vec3 damageDir);

    void Awake() override;
    void OnCollisionEnter(const engine::Contact& contact) override;
};

}  // namespace game
