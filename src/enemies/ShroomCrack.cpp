// The shroom's crack (see ShroomCrack.h).
#include "enemies/ShroomCrack.h"

#include "enemies/EnemyCycle.h"
#include "engine/physics.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

namespace {
constexpr float kDamage = 10.0f;  // every touch, whatever `damage` holds
}  // namespace

void ShroomCrack::Describe(ClassBuilder<ShroomCrack>& c) {
    c.Name("ShroomCrack");  // and the fields declared in the header
    c.Operation("DestroySequence", &ShroomCrack::DestroySequence);
}

void ShroomCrack::DestroySequence() { Destroy(&gameObject()); }

// The crack stays: each new touch hurts again.
void ShroomCrack::OnCollisionEnter(const Contact& contact) {
    if (!contact.CompareTag(kTagPlayer)) return;
    log().Line("crack collide!");
    cycle::Hurt(*this, contact.other, kDamage);
}

}  // namespace game
