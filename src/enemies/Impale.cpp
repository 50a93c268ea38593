// The wizard's ice spike (see Impale.h).
#include "enemies/Impale.h"

#include "enemies/EnemyCycle.h"
#include "engine/physics.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

namespace {
constexpr float kStandingTime = 5.0f;  // seconds from DestroySequence to its removal
}  // namespace

void Impale::Describe(ClassBuilder<Impale>& c) {
    c.Name("Impale");  // and the fields declared in the header
    c.Operation("SetDamage", &Impale::SetDamage);
    c.Operation("DestroySequence", &Impale::DestroySequence);
}

void Impale::SetDamage(float dmg) { damage = dmg; }

void Impale::DestroySequence() { Destroy(&gameObject(), kStandingTime); }

// The spike stays: each new touch hurts again.
void Impale::OnCollisionEnter(const Contact& contact) {
    if (!contact.CompareTag(kTagPlayer)) return;
    log().Line("Impale");
    cycle::Hurt(*this, contact.other, damage);
}

}  // namespace game
