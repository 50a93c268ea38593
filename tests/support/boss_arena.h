// A small arena for the bosses' tests, on the monsters' arena (the director,
// the run state, the player stand-in "Target", the death effect "Splash",
// the sounds "hit" and "dead"): the two bosses shaped as the game's are,
// with the pieces their attacks make.
//
//   "SlimeBoss"  Boss1EvilSlimeAI (life 100) with its ChargeAttack (hit
//                circle of radius 1 around "ChargePoint", one unit below
//                it) and SummonSlimeAttack, both disabled; its shot "Spit"
//                (EnemyBulletv2), its slime "Minion" (tag "Minion") and
//                its sparkle "Sparkle" (tag "Sparkle"); a bar "Bar".
//   "Wizard"     PenguinWizardAI (life 100, speed 2, range 4, rate 2,
//                shield time 5, sword offset (1, 0)) with its hidden
//                "Shield" child; its "Bolt" (EnemyBulletv2, tag "Bolt"),
//                "Sword" (FrostSwordAttack 15 and FrostSwordDestroy, tag
//                "Sword"), "Rune" (FrostRuneScript, tag "Rune") and the
//                ice spike "Spike" (Impale, tag "Spike"); a bar "Bar". Its
//                cast clip releases at 0.5 s and ends at 1 s; the rune's
//                clip ends at 1 s, the sword's at 0.4 s.
// The scene "Level" is empty: loading it takes everything away.
#pragma once

#include "bosses/Boss1EvilSlimeAI.h"
#include "bosses/ChargeAttack.h"
#include "bosses/PenguinWizardAI.h"
#include "bosses/SummonSlimeAttack.h"
#include "support/enemy_arena.h"

namespace testing_support {

class BossArena : public EnemyArena {
protected:
    void SetUp() override;

    game::Boss1EvilSlimeAI& SlimeBoss(engine::Vec3 at) { return Make<game::Boss1EvilSlimeAI>("SlimeBoss", at); }
    game::PenguinWizardAI& Wizard(engine::Vec3 at) { return Make<game::PenguinWizardAI>("Wizard", at); }
    static game::ChargeAttack& Charge(const engine::Component& boss) {
        return *boss.gameObject().GetComponent<game::ChargeAttack>();
    }
    static game::SummonSlimeAttack& Summon(const engine::Component& boss) {
        return *boss.gameObject().GetComponent<game::SummonSlimeAttack>();
    }
    // The log lines that begin with `prefix`, in order.
    std::vector<std::string> Lines(const std::string& prefix);
};

}  // namespace testing_support
