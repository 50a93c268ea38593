// Removes a short-lived effect half a second of game time after it first
// runs (longer while the game is paused).
#pragma once

#include "engine/class_info.h"

namespace game {

class ParticleDestroy : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<ParticleDestroy>& c);
    void Start() override;
};

}  // namespace game
