// Creates the run state when the level scene starts, unless a run is
// already live: so the first level of a run has its run state before any
// of the level's objects first runs, and a reload keeps the one it has.
#pragma once

#include "engine/class_info.h"

namespace game {

class Loader : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Loader>& c);

    // The run-state template: an object carrying GameManager, tagged
    // "GameController" and named "GameManager".
    engine::TemplateRef gameManager;

    void Awake() override;
};

}  // namespace game
