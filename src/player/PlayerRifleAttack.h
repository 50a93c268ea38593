// The rifle: on the player's own object, it fires while "Attack" is held
// and the player carries weapon 6, one bullet every `_attackRate` seconds
// along the last facing, turned by a random spread, holding the player
// still between shots.
#pragma once

#include "engine/animation.h"
#include "engine/class_info.h"
#include "engine/routine.h"

namespace game {

class GameManager;
class PlayerMovement;

class PlayerRifleAttack : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<PlayerRifleAttack>& c);

    // Fields in declaration order.
    float _attackRate = 0.0f;               // level data: seconds between shots, above 0.02
    float _canAttackTimer = 0.0f;           // game time after which the next shot is allowed
    engine::TemplateRef bullet;             // level data: the bullet it fires
    engine::Ref<engine::Animator> anim;     // the player's, taken when the rifle first runs
    engine::Ref<GameManager> gameManager;   // the run state, found by the tag "GameController"
    engine::Vec3 lastDir;                   // the player's last facing, refreshed every frame

    // Whether `canAttackTimer` lies before the current game time.
    bool CanAttack(float canAttackTimer) const;

    // Waits out a shot, then lets the player move again.
    engine::Routine ShotRoutine();

    void Start() override;
    void Update() override;

private:
    engine::Ref<PlayerMovement> player_;  // the controller beside it
};

}  // namespace game
