// Registers the behaviours of the bosses, their pieces and their bars.
#include "bosses/Boss1EvilSlimeAI.h"
#include "bosses/Boss2Healthbar.h"
#include "bosses/BossHealthbar.h"
#include "bosses/ChargeAttack.h"
#include "bosses/FrostRuneScript.h"
#include "bosses/FrostSwordAttack.h"
#include "bosses/FrostSwordDestroy.h"
#include "bosses/PenguinWizardAI.h"
#include "bosses/SummonSlimeAttack.h"
#include "engine/class_info.h"
#include "game/game_classes.h"

namespace game {

// Hands the behaviours to the class registry by type, first the slime with its attacks and bar,
// then the wizard with its spell parts and bar. The type is the only argument, so each class needs
// its header included above and its own line here; adding a Describe alone registers nothing.
void RegisterBossClasses() {
    engine::ClassRegistry::Register<Boss1EvilSlimeAI>();
    engine::ClassRegistry::Register<ChargeAttack>();
    engine::ClassRegistry::Register<SummonSlimeAttack>();
    engine::ClassRegistry::Register<BossHealthbar>();
    engine::ClassRegistry::Register<PenguinWizardAI>();
    engine::ClassRegistry::Register<FrostRuneScript>();
    engine::ClassRegistry::Register<FrostSwordAttack>();
    engine::ClassRegistry::Register<FrostSwordDestroy>();
    engine::ClassRegistry::Register<Boss2Healthbar>();
}

}  // namespace game
