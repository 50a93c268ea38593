// The flame spirit's animation controller (see FlameSpiritAnimationController.h).
#include "enemies/FlameSpiritAnimationController.h"

#include "enemies/EnemyCycle.h"
#include "enemies/FlameSpiritBehaviour.h"

namespace game {

using namespace engine;

// Polls the spirit on the same object and passes its state to the animator. An attack request runs
// one way: the spirit raises doAttackAnim, Update consumes it, and SetAttackEndAnim later ends the
// animation.
void FlameSpiritAnimationController::Describe(ClassBuilder<FlameSpiritAnimationController>& c) {
    c.Name("FlameSpiritAnimationController");  // and the fields declared in the header
    c.Operation("SetAttackEndAnim", &FlameSpiritAnimationController::SetAttackEndAnim);
    // Update uses both parts without a null test, so this check and the next require them.
    c.Check([](const FlameSpiritAnimationController& a) {
        return cycle::CheckBeside<FlameSpiritBehaviour>(a, "direction", "FlameSpiritBehaviour");
    });
    c.Check(
        [](const FlameSpiritAnimationController& a) { return cycle::CheckBeside<Animator>(a, "anim", "Animator"); });
}

void FlameSpiritAnimationController::Awake() {
    anim = gameObject().GetComponent<Animator>();
    spirit_ = gameObject().GetComponent<FlameSpiritBehaviour>();
}

void FlameSpiritAnimationController::Update() {
    FlameSpiritBehaviour& spirit = *spirit_;
    direction = spirit.moveDirection;
    cycle::Face(*anim, direction);
    // Cleared once passed on; left set, it would raise "isAttacking" again on the next Update
    // after SetAttackEndAnim lowered it.
    if (spirit.doAttackAnim) {
        anim->SetBool("isAttacking", true);
        spirit.doAttackAnim = false;
    }
    if (spirit.doSelfDestruct) anim->SetBool("selfDestruct", true);
}

void FlameSpiritAnimationController::SetAttackEndAnim() { anim->SetBool("isAttacking", false); }

}  // namespace game
