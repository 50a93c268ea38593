// The frost spike's rune (see FrostRuneScript.h).
#include "bosses/FrostRuneScript.h"

#include "engine/world.h"

namespace game {

using namespace engine;

void FrostRuneScript::Describe(ClassBuilder<FrostRuneScript>& c) {
    c.Name("FrostRuneScript");  // and the fields declared in the header
    c.Operation("DestroySequence", &FrostRuneScript::DestroySequence);
    c.Check([](const FrostRuneScript& r) -> std::string { return r.frostImpale ? "" : "frostImpale: needs the spike's template"; });
}

void FrostRuneScript::DestroySequence() { Destroy(&gameObject()); }

void FrostRuneScript::OnDestroy() {
    if (world().unloadingScene()) return;
    Instantiate(frostImpale.object, gameObject().position(), 0.0f);
}

}  // namespace game
