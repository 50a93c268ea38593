// The ammunition spawner, a second behaviour on the level director's
// object: one ammunition pickup near the player at the start of the level
// and one after every random interval, but only while the player carries a
// ranged weapon. The director stops it when a boss level ends.
#pragma once

#include <vector>

#include "engine/class_info.h"
#include "engine/routine.h"

namespace game {

class GameManager;

class ItemSpawner : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<ItemSpawner>& c);

    // Fields in declaration order; "level data" marks what the level's author sets.
    engine::Ref<GameManager> gManager;        // the run state, found by the name "GameManager" when first run
    engine::ObjectRef player;                 // the player, found by the tag "Player" when first run
    std::vector<engine::TemplateRef> _items;  // level data: only the first is used, the ammunition pickup
    float _minSpawnTime = 0.0f;               // level data: least seconds between two pickups
    float _maxSpawnTime = 0.0f;               // level data: most seconds between two pickups
    bool _stop = false;                       // set when a boss level ends: one more wait, then the routine ends
    int _countWhile = 0;                      // retry counter of the placement draws
    engine::TemplateRef summonFX;             // level data: the effect where a pickup appears

    // Every interval: draws a quadrant, and places a pickup there unless
    // the carried weapon is a melee weapon. The first pass runs at once.
    engine::Routine AmmoSpawnRoutine();

    // Without a run state there is no level, and no ammunition.
    void Start() override;
};

}  // namespace game
