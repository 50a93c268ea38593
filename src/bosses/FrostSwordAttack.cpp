// The frost sword's blow (see FrostSwordAttack.h).
#include "bosses/FrostSwordAttack.h"

#include "enemies/EnemyCycle.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

void FrostSwordAttack::Describe(ClassBuilder<FrostSwordAttack>& c) {
    c.Name("FrostSwordAttack");  // and the fields declared in the header
    c.Operation("SetDamage", &FrostSwordAttack::SetDamage);
}

void FrostSwordAttack::SetDamage(float dmg) { damage = dmg; }

// The sword stays: it is removed by its own animation.
void FrostSwordAttack::OnTriggerEnter(const Contact& contact) {
    if (!contact.CompareTag(kTagPlayer)) return;
    cycle::Hurt(*this, contact.other, damage);
}

}  // namespace game
