// The flame spirit's animation controller: every frame it turns the
// spirit's flags into its animator's parameters (the facing, the attack it
// asks for, the self-destruct once life is gone), and the end of the attack
// clip lowers "isAttacking" again (SetAttackEndAnim).
#pragma once

#include "engine/animation.h"
#include "engine/class_info.h"

namespace game {

class FlameSpiritBehaviour;

class FlameSpiritAnimationController : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<FlameSpiritAnimationController>& c);

    FIELDS_OF(FlameSpiritAnimationController);
    DECLARE_FIELD(engine::Vec3, direction);              // copy of the spirit's moveDirection
    DECLARE_FIELD(engine::Ref<engine::Animator>, anim);  // its object's, when the object is created

    // The attack clip's last event.
    void SetAttackEndAnim();

    void Awake() override;
    void Update() override;

private:
    engine::Ref<FlameSpiritBehaviour> spirit_;  // on its own object
};

}  // namespace game
