// The penguin knight's animation controller (see PenguinKnightAnimationController.h).
#include "enemies/PenguinKnightAnimationController.h"

#include "enemies/EnemyCycle.h"
#include "enemies/PenguinKnightBehaviour.h"

namespace game {

using namespace engine;

void PenguinKnightAnimationController::Describe(ClassBuilder<PenguinKnightAnimationController>& c) {
    c.Name("PenguinKnightAnimationController");  // and the fields declared in the header
    c.Operation("EndAttackAnim", &PenguinKnightAnimationController::EndAttackAnim);
    c.Check([](const PenguinKnightAnimationController& a) -> std::string {
        const GameObject& o = a.gameObject();
        if (!o.GetComponent<PenguinKnightBehaviour>()) return "_moveDirection: needs a PenguinKnightBehaviour on its object";
        return o.GetComponent<Animator>() ? "" : "anim: needs an Animator on its object";
    });
}

void PenguinKnightAnimationController::Awake() {
    anim = gameObject().GetComponent<Animator>();
    knight_ = gameObject().GetComponent<PenguinKnightBehaviour>();
}

void PenguinKnightAnimationController::Update() {
    _moveDirection = knight_->direction;
    cycle::Face(*anim, _moveDirection);
    if (isAttacking) anim->SetBool("isAttacking", true);
}

void PenguinKnightAnimationController::EndAttackAnim() {
    anim->SetBool("isAttacking", false);
    isAttacking = false;
}

}  // namespace game
