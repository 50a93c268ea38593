// A spawn point of the level scene: a child of the level director's object
// that creates one enemy at its own position when the director's spawn
// tick asks it to.
#pragma once

#include "engine/class_info.h"

namespace game {

class SpawnManager;

class EnemySpawner : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<EnemySpawner>& c);

    // Fields in declaration order.
    engine::Ref<SpawnManager> _spawnManager;  // the director: replaced at start by the one on this object or a parent
    int difficult = 0;                        // the director's band, refreshed every frame

    // Creates one of the director's first `temp` enemy kinds here (the
    // first when `temp` is 0 or less), counted by the director, while the
    // director's budget lasts.
    void Spawn(int temp);

    void Start() override;
    void Update() override;
};

}  // namespace game
