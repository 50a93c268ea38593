// The background music: an object of the level scene whose looping sound
// source plays the tune. The first one of a run survives every reload of
// the level scene, so the tune plays on without a break; the copy that each
// reload brings removes itself. The music ends with the run: when the run
// state says the run has ended, or when the run state is gone.
#pragma once

#include "engine/class_info.h"

namespace game {

class GameManager;

class BGMSound : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<BGMSound>& c);

    // The live music object; set by the first one created, never cleared
    // (absent once destroyed).
    static engine::Ref<BGMSound> instance;

    engine::Ref<GameManager> gManager;  // the run state, found by the tag "GameController" when first run

    // Destroys the music object. Nothing in the game calls it; a button may.
    void DestroyCommand();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
