// The penguin knight's animation controller: every frame it feeds the
// knight's facing to the animator and holds "isAttacking" while the knight
// has flagged an attack; the end of the attack clip (EndAttackAnim) clears
// both.
#pragma once

#include "engine/animation.h"
#include "engine/class_info.h"

namespace game {

class PenguinKnightBehaviour;

class PenguinKnightAnimationController : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<PenguinKnightAnimationController>& c);

    FIELDS_OF(PenguinKnightAnimationController);
    DECLARE_FIELD(bool, isAttacking) = false;            // set by the knight's attack, cleared at the clip's end
    DECLARE_FIELD(engine::Ref<engine::Animator>, anim);  // its object's, when the object is created
    DECLARE_FIELD(engine::Vec3, _moveDirection);         // copy of the knight's direction

    // The attack clip's last event.
    void EndAttackAnim();

    void Awake() override;
    void Update() override;

private:
    engine::Ref<PenguinKnightBehaviour> knight_;  // on its own object
};

}  // namespace game
