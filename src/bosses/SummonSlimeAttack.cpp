// The evil slime's summon (see SummonSlimeAttack.h).
#include "bosses/SummonSlimeAttack.h"

#include "bosses/Boss1EvilSlimeAI.h"

namespace game {

using namespace engine;

namespace {
constexpr float kReach = 5.0f;        // the slime lands up to this far from the target in x and in y
constexpr float kSummonTime = 3.0f;   // seconds from the start to the end of the attack
}  // namespace

void SummonSlimeAttack::Describe(ClassBuilder<SummonSlimeAttack>& c) {
    c.Name("SummonSlimeAttack");  // and the fields declared in the header
    c.Operation("SummonAttackRoutineStarter", &SummonSlimeAttack::SummonAttackRoutineStarter);
    c.Check([](const SummonSlimeAttack& s) -> std::string {
        if (!s.slime) return "slime: needs the summoned slime's template";
        return s.summonFX ? "" : "summonFX: needs the summoning effect's template";
    });
    c.Check([](const SummonSlimeAttack& s) -> std::string {
        return s.gameObject().GetComponent<Boss1EvilSlimeAI>() ? "" : "boss: needs a Boss1EvilSlimeAI beside it on its own object";
    });
}

void SummonSlimeAttack::Awake() { boss_ = gameObject().GetComponent<Boss1EvilSlimeAI>(); }

void SummonSlimeAttack::Update() {
    if (isSummoned) return;
    float dx = random().Range(-kReach, kReach);
    float dy = random().Range(-kReach, kReach);
    Vec3 at{attackTarget.x + dx, attackTarget.y + dy, 0.0f};
    Instantiate(slime.object, at, 0.0f);
    Instantiate(summonFX.object, at, 0.0f);
    isSummoned = true;
}

void SummonSlimeAttack::SummonAttackRoutineStarter() { StartRoutine(SummonAttackRoutine()); }

Routine SummonSlimeAttack::SummonAttackRoutine() {
    co_await WaitForSeconds(kSummonTime);
    boss_->ChooseAttackType(1);
    boss_->AttackSyncRoutineStarter();
    isSummoned = false;
    SetEnabled(false);
}

}  // namespace game
