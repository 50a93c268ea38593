// The penguin knight's animation controller (see PenguinKnightAnimationController.h).
#include "enemies/PenguinKnightAnimationController.h"

#include "enemies/EnemyCycle.h"
#include "enemies/PenguinKnightBehaviour.h"

namespace game {

using namespace engine;

// Mirrors the knight's direction into the animator and holds an attack as a lasting state: while
// isAttacking is set, Update raises the parameter again every frame, until EndAttackAnim clears
// it.
void PenguinKnightAnimationController::Describe(ClassBuilder<PenguinKnightAnimationController>& c) {
    c.Name("PenguinKnightAnimationController");  // and the fields declared in the header
    c.Operation("EndAttackAnim", &PenguinKnightAnimationController::EndAttackAnim);
    c.Check([](const PenguinKnightAnimationController& a) {
        return cycle::CheckBeside<PenguinKnightBehaviour>(a, "_moveDirection", "PenguinKnightBehaviour");
    });
    c.Check(
        [](const PenguinKnightAnimationController& a) { return cycle::CheckBeside<Animator>(a, "anim", "Animator"); });
}

void PenguinKnightAnimationController::Awake() {
    anim = gameObject().GetComponent<Animator>();
    knight_ = gameObject().GetComponent<PenguinKnightBehaviour>();
}

void PenguinKnightAnimationController::Update() {
    _moveDirection = knight_->direction;
    cycle::Face(*anim, _moveDirection);
    // Only ever raises the parameter: clearing the field alone would leave the animator attacking.
    if (isAttacking) anim->SetBool("isAttacking", true);
}

// Both copies must drop together: with the field still true, the next Update would set the
// animator's "isAttacking" again.
void PenguinKnightAnimationController::EndAttackAnim() {
    anim->SetBool("isAttacking", false);
    isAttacking = false;
}

}  // namespace game
