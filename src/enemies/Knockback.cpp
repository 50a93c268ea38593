// The push-back component (see Knockback.h).
#include "enemies/Knockback.h"

#include "enemies/EnemyCycle.h"
#include "engine/sprite.h"

namespace game {

using namespace engine;

namespace {
constexpr float kStrength = 10.0f;  // impulse away from the damage source
}  // namespace

void Knockback::Describe(ClassBuilder<Knockback>& c) {
    c.Name("Knockback");  // and the fields declared in the header
    c.Operation("StartKnockbackRoutine", &Knockback::StartKnockbackRoutine);
    // It pushes its object's body and tints its object's sprite.
    c.Check([](const Knockback& k) -> std::string {
        const GameObject& o = k.gameObject();
        return o.GetComponent<Body>() && o.GetComponent<Sprite>() ? "" : "body: needs a Body and a Sprite on its object";
    });
}

void Knockback::Awake() { body = gameObject().GetComponent<Body>(); }

void Knockback::StartKnockbackRoutine(Vec3 damageDir) { StartRoutine(KnockbackRoutine(damageDir)); }

Routine Knockback::KnockbackRoutine(Vec3 damageDir) {
    return cycle::Knockback(*this, body, damageDir, {.strength = kStrength, .seconds = _knockbackTime}, knockbackStatus);
}

void Knockback::OnCollisionEnter(const Contact& contact) {
    cycle::StopOnEnemyContact(*this, *body, contact, cycle::ContactLine::Silent);
}

}  // namespace game
