// The flame spirit's end (see SelfDestruct.h).
#include "enemies/SelfDestruct.h"

#include <algorithm>

#include "enemies/EnemyCycle.h"
#include "enemies/FlameSpiritBehaviour.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"

namespace game {

using namespace engine;

namespace {
constexpr float kBlast = 10.0f;  // whatever the spirit's damage says

// Whether the spirit's behaviour comes before `self` on their object, so
// that it has drawn its gold when `self` copies it.
bool SpiritComesFirst(const SelfDestruct& self) {
    const auto& parts = self.gameObject().components();
    auto spirit = std::find_if(parts.begin(), parts.end(),
                               [](const auto& c) { return dynamic_cast<const FlameSpiritBehaviour*>(c.get()); });
    auto own = std::find_if(parts.begin(), parts.end(), [&self](const auto& c) { return c.get() == &self; });
    return spirit < own;
}
}  // namespace

void SelfDestruct::Describe(ClassBuilder<SelfDestruct>& c) {
    c.Name("SelfDestruct");  // and the fields declared in the header
    c.Operation("DoSelfDestruct", &SelfDestruct::DoSelfDestruct);
    c.Check([](const SelfDestruct& s) -> std::string {
        return SpiritComesFirst(s) ? "" : "value: needs a FlameSpiritBehaviour before it on its object";
    });
    c.Check([](const SelfDestruct& s) { return cycle::CheckTemplate(s.blowParticle, "blowParticle"); });
}

void SelfDestruct::Awake() {
    spawner = cycle::FindDirector(*this);
    gManager = cycle::FindRunState(*this);
    value = Ref<FlameSpiritBehaviour>(gameObject().GetComponent<FlameSpiritBehaviour>())->value();
}

void SelfDestruct::DoSelfDestruct() {
    Vec3 at = gameObject().position();
    cycle::Strike(*this, {.centre = at, .radius = _attackRange, .mask = whatIsPlayer, .amount = kBlast});
    Instantiate(blowParticle.object, at, 0.0f);
    log().Line("SelfDestruct!");
    cycle::ReportDeath(*spawner);
    cycle::PayGold(*gManager, value, cycle::GoldPath::IncreaseGold);
    Ref<FlameSpiritBehaviour>(gameObject().GetComponent<FlameSpiritBehaviour>())->SpawnBuffs();
    Destroy(&gameObject());
}

}  // namespace game
