// The frost sword's end (see FrostSwordDestroy.h).
#include "bosses/FrostSwordDestroy.h"

namespace game {

using namespace engine;

namespace {
constexpr float kLinger = 0.5f;  // seconds from DestroySequence to the sword's removal
}  // namespace

void FrostSwordDestroy::Describe(ClassBuilder<FrostSwordDestroy>& c) {
    c.Name("FrostSwordDestroy");
    c.Operation("DestroySequence", &FrostSwordDestroy::DestroySequence);
}

void FrostSwordDestroy::DestroySequence() { Destroy(&gameObject(), kLinger); }

}  // namespace game
