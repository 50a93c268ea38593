// The evil slime's summon (attack type 0), a piece on the boss's own
// object. Idle and disabled until the boss gives it a target, enables it
// and starts its routine; on its first enabled frame it makes one slime and
// one summoning effect at one spot anywhere in the 10 × 10 square around
// the target. Three seconds after it started, the routine lets the boss
// draw its next attack, restarts the boss's pause and disables the piece.
// The summoned slime is not counted by the director.
#pragma once

#include "engine/class_info.h"
#include "engine/routine.h"

namespace game {

class Boss1EvilSlimeAI;

class SummonSlimeAttack : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<SummonSlimeAttack>& c);

    // Fields in declaration order.
    FIELDS_OF(SummonSlimeAttack);
    DECLARE_FIELD(engine::TemplateRef, slime);         // the summoned slime
    DECLARE_FIELD(engine::Vec3, attackTarget);         // centre of the summoning square; written by the boss
    DECLARE_FIELD(bool, isSummoned) = false;           // this summon has made its slime
    DECLARE_FIELD(engine::TemplateRef, summonFX);      // the summoning effect

    // Starts the summon's routine; the boss calls it right after enabling it.
    void SummonAttackRoutineStarter();

    void Awake() override;
    void Update() override;

private:
    engine::Routine SummonAttackRoutine();

    engine::Ref<Boss1EvilSlimeAI> boss_;  // on the same object
};

}  // namespace game
