// The ammunition spawner's routine.
#include "levels/ItemSpawner.h"

#include <string>

#include "engine/fault.h"
#include "engine/log.h"
#include "game/GameManager.h"
#include "game/scene_contract.h"
#include "levels/PickupPlacement.h"

namespace game {

using namespace engine;

void ItemSpawner::Describe(ClassBuilder<ItemSpawner>& c) {
    c.Name("ItemSpawner");
    c.Field("gManager", &ItemSpawner::gManager);
    c.Field("player", &ItemSpawner::player);
    c.Field("_items", &ItemSpawner::_items);
    c.Field("_minSpawnTime", &ItemSpawner::_minSpawnTime);
    c.Field("_maxSpawnTime", &ItemSpawner::_maxSpawnTime);
    c.Field("_stop", &ItemSpawner::_stop);
    c.Field("_countWhile", &ItemSpawner::_countWhile);
    c.Field("summonFX", &ItemSpawner::summonFX);
    // Only element 0 is tested because the routine uses no other. The times are compared in
    // negated form so that a NaN fails too.
    c.Check([](const ItemSpawner& s) -> std::string {
        if (s._items.empty() || !s._items[0]) return "_items: needs the ammunition pickup's template first";
        if (!s.summonFX) return "summonFX: needs the effect shown where a pickup appears";
        if (!(s._minSpawnTime <= s._maxSpawnTime)) return "_minSpawnTime: must not be above _maxSpawnTime";
        return "";
    });
    c.Note([](const ItemSpawner& s) {
        return s._maxSpawnTime <= 0.0f ? "_maxSpawnTime: a wait of 0 places an ammunition pickup every frame" : "";
    });
}

void ItemSpawner::Start() {
    player = FindWithTag(kTagPlayer);
    ObjectRef runState = Find(kNameGameManager);
    // The routine must not start without a run state: its loop condition reads gManager before
    // anything else.
    if (!runState) return;
    gManager = Ref<GameManager>(runState->GetComponent<GameManager>());
    StartRoutine(AmmoSpawnRoutine());
}

Routine ItemSpawner::AmmoSpawnRoutine() {
    while (!_stop && !gManager->isGameEnded) {
        // The upper bound is excluded, so q is a quadrant from 1 to 4.
        int q = random().Range(1, 5);
        // A melee weapon skips only the placement. The wait below still runs, so a change to a
        // ranged weapon takes effect at the next pass.
        if (!gManager->itemIsMelee) {
            Vec3 spot = DrawPickupSpot(random(), q, player->position(), _countWhile);
            Instantiate(At(_items, 0).object, spot, 0.0f);
            Instantiate(summonFX.object, spot, 0.0f);
            log().Line("Ammon spawned in:" + std::to_string(q));
            // Retries of this placement must not bring the next one closer to the switch of sides
            // at 60.
            _countWhile = 0;
        }
        // The loop condition is tested after this wait, so a stop set meanwhile prevents the next
        // pickup.
        co_await WaitForSeconds(random().Range(_minSpawnTime, _maxSpawnTime));
    }
    // The end of the run or of a boss level: one last wait, then no more.
    co_await WaitForSeconds(random().Range(_minSpawnTime, _maxSpawnTime));
}

}  // namespace game
