// The circling flame (see SpiralMovement.h).
#include "enemies/SpiralMovement.h"

#include <cmath>

#include "enemies/EnemyCycle.h"
#include "engine/physics.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

namespace {
constexpr float kLifetime = 2.75f;  // seconds from its first frame
constexpr float kDamage = 10.0f;    // every touch
}  // namespace

void SpiralMovement::Describe(ClassBuilder<SpiralMovement>& c) {
    c.Name("SpiralMovement");  // and the fields declared in the header
}

void SpiralMovement::Start() {
    Vec3 p = gameObject().position();
    x = p.x;
    y = p.y;
    Destroy(&gameObject(), kLifetime);
}

void SpiralMovement::Update() {
    float angle = static_cast<float>(time()) * _circleSpeed;
    gameObject().SetPosition({x + std::sin(angle) * _circleSize, y + std::cos(angle) * _circleSize, 0.0f});
    _circleSize += _circleGrowSpeed;
}

// The flame stays: each new touch hurts again.
void SpiralMovement::OnTriggerEnter(const Contact& contact) {
    if (contact.CompareTag(kTagPlayer)) cycle::Hurt(*this, contact.other, kDamage);
}

}  // namespace game
