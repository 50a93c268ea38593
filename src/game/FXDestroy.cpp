/*
 * Registers an operation, callable by name from level data, that destroys the behaviour's own
 * object.
 */
#include "game/FXDestroy.h"

namespace game {

void FXDestroy::Describe(engine::ClassBuilder<FXDestroy>& c) {
    c.Name("FXDestroy");
    c.Operation("DestroySequence", &FXDestroy::DestroySequence);
}

void FXDestroy::DestroySequence() { Destroy(&gameObject()); }

}  // namespace game
