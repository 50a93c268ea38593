/*
 * Schedules its whole object's removal once, in Start, with no countdown per frame.
 */
#include "game/ParticleDestroy.h"

namespace game {

void ParticleDestroy::Describe(engine::ClassBuilder<ParticleDestroy>& c) { c.Name("ParticleDestroy"); }

void ParticleDestroy::Start() { Destroy(&gameObject(), 0.5f); }

}  // namespace game
