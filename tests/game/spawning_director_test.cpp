// Weapon and ammunition spawning on the real level data: the first weapon
// pickup of a level, the weapon routine's intervals, the tiers, the weapon
// chance, ammunition only for a ranged weapon, and nothing after a boss
// level has ended although the weapon routine still says "Spawned".
#include <algorithm>
#include <set>

#include "economy/Ammo.h"
#include "economy/Items.h"
#include "game/GameManager.h"
#include "levels/ItemSpawner.h"
#include "levels/SpawnManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using game::SpawnManager;
using testing_support::GameRun;

namespace {

SpawnManager* Director(GameRun& run) { return run.FirstWithTag<SpawnManager>("SpawnManager"); }
game::ItemSpawner* AmmoSpawner(GameRun& run) { return run.FirstWithTag<game::ItemSpawner>("SpawnManager"); }

// The objects in play with a T (the trader's wares for sale carry Items too,
// but inactive: they only hold their values).
template <class T>
std::vector<GameObject*> With(GameRun& run) {
    std::vector<GameObject*> out;
    for (GameObject* o : run.world().LiveObjects())
        if (o->GetComponent<T>() && o->activeInHierarchy()) out.push_back(o);
    return out;
}

bool InsideLimits(const Vec3& p) { return p.x > -23.0f && p.x < 38.0f && p.y > -23.0f && p.y < 8.0f; }

// A level without monsters, so that a long wait is not cut short by the player's death.
void NoMonsters(GameRun& run) { Director(run)->CancelInvoke("StartSpawners"); }

}  // namespace

TEST(SpawningDirector, EveryLevelStartsWithOneWeaponPickupAndItsSparkleBesideThePlayer) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    std::vector<GameObject*> weapons = With<game::Items>(run);
    ASSERT_EQ(weapons.size(), 1u);
    GameObject& pickup = *weapons[0];
    EXPECT_TRUE(pickup.CompareTag("Item"));
    EXPECT_TRUE(InsideLimits(pickup.position()));
    EXPECT_LE(pickup.GetComponent<game::Items>()->_itemID, 3) << "level 1 is tier 1";

    const std::string where = run.LineStartingWith("WpnLoc= ");
    ASSERT_NE(where, "");
    const int q = std::stoi(where.substr(8));
    EXPECT_TRUE(run.Logged("Ammon spawned in:" + std::to_string(q)));
    Vec3 player = run.world().FindWithTag("Player")->position();
    EXPECT_EQ(pickup.position().x > player.x, q == 1 || q == 4) << "q " << q;
    EXPECT_EQ(pickup.position().y > player.y, q == 1 || q == 2) << "q " << q;
    EXPECT_TRUE(run.Logged("Spawner started:False"));

    GameObject* sparkle = nullptr;
    for (GameObject* o : run.world().LiveObjects())
        if (o->name() == "WeaponSummon") sparkle = o;
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->position(), pickup.position());
    EXPECT_EQ(Director(run)->_countWhile, 0);
    EXPECT_TRUE(With<game::Ammo>(run).empty()) << "a fresh run carries no ranged weapon";
}

TEST(SpawningDirector, FurtherWeaponsComeAtIntervalsWithinTheDirectorsBounds) {
    GameRun run(7);
    run.Play();
    NoMonsters(run);
    SpawnManager* d = Director(run);
    std::vector<double> times;
    size_t seen = With<game::Items>(run).size();
    for (int i = 0; i < 90 * 60; ++i) {
        run.Steps(1);
        size_t now = With<game::Items>(run).size();
        if (now != seen) times.push_back(run.world().time());
        seen = now;
    }
    ASSERT_GE(times.size(), 3u);
    EXPECT_EQ(run.Count("Spawned"), static_cast<int>(times.size()));
    double last = times[0];
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - last, d->leastWpnSpawnTime - 1e-6);
        EXPECT_LE(times[i] - last, d->mostWpnSpawnTime + 1e-6);
        last = times[i];
    }
}

TEST(SpawningDirector, TierOneOffersTheFirstThreeWeaponsTierTwoAllSixAnyOtherThePistol) {
    struct Case {
        int tier;
        std::set<int> ids;
    };
    const Case cases[] = {{1, {1, 2, 3}}, {2, {1, 2, 3, 4, 5, 6}}, {3, {1}}, {0, {1}}};
    GameRun run(7);
    run.Play();
    SpawnManager* d = Director(run);
    game::GameManager* gm = run.Get<game::GameManager>("GameManager");
    for (const Case& c : cases) {
        SCOPED_TRACE("tier " + std::to_string(c.tier));
        for (GameObject* o : With<game::Items>(run)) run.world().Destroy(*o);
        run.Steps(1);
        d->itemTier = c.tier;
        d->_weaponSpawned = false;
        bool chanceSeenAtZero = false;
        for (int i = 0; i < 120; ++i) {
            d->WeaponSpawner();
            // The chance is kept, never consulted: 0 after a draw above 0.8, else 0.1.
            EXPECT_TRUE(d->chancePoint == 0.0f || d->chancePoint == 0.1f) << d->chancePoint;
            EXPECT_EQ(gm->chanceWeapon, d->chancePoint);
            chanceSeenAtZero = chanceSeenAtZero || d->chancePoint == 0.0f;
            EXPECT_EQ(d->_spawnedWeaponMelee, With<game::Items>(run).back()->GetComponent<game::Items>()->isMelee);
        }
        std::set<int> ids;
        for (GameObject* o : With<game::Items>(run)) ids.insert(o->GetComponent<game::Items>()->_itemID);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(With<game::Items>(run).size(), 120u) << "every call makes a pickup, whatever the chance";
        EXPECT_EQ(chanceSeenAtZero, d->_weaponSpawned);
    }
}

TEST(SpawningDirector, NoWeaponIsPlacedOnceTheRunHasEnded) {
    GameRun run(7);
    run.Play();
    SpawnManager* d = Director(run);
    const size_t before = With<game::Items>(run).size();
    run.Get<game::GameManager>("GameManager")->isGameEnded = true;
    d->WeaponSpawner();
    EXPECT_EQ(With<game::Items>(run).size(), before);
    EXPECT_EQ(run.Count("WpnLoc= 1") + run.Count("WpnLoc= 2") + run.Count("WpnLoc= 3") + run.Count("WpnLoc= 4"), 1);
}

TEST(SpawningDirector, AmmunitionComesOnlyWhileTheCarriedWeaponIsRanged) {
    GameRun run(7);
    run.Play();
    NoMonsters(run);
    game::ItemSpawner* spawner = AmmoSpawner(run);
    ASSERT_NE(spawner, nullptr);
    game::GameManager* gm = run.Get<game::GameManager>("GameManager");
    ASSERT_TRUE(gm->itemIsMelee) << "a fresh run";
    run.Seconds(30.0);
    EXPECT_TRUE(With<game::Ammo>(run).empty()) << "no rounds for a melee weapon or none";

    // A ranged weapon taken: the routine, which kept its rhythm, places at its next wake.
    gm->GetWeaponState(1, 20.0f, false);
    std::vector<double> times;
    size_t seen = 0;
    const double from = run.world().time();
    for (int i = 0; i < 40 * 60; ++i) {
        run.Steps(1);
        size_t now = With<game::Ammo>(run).size();
        if (now != seen) times.push_back(run.world().time());
        seen = now;
    }
    ASSERT_GE(times.size(), 4u);
    EXPECT_LE(times[0] - from, spawner->_maxSpawnTime + 1e-6) << "no fresh start: the next wake of the old rhythm";
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], spawner->_minSpawnTime - 1e-6);
        EXPECT_LE(times[i] - times[i - 1], spawner->_maxSpawnTime + 1e-6);
    }
    for (GameObject* o : With<game::Ammo>(run)) {
        EXPECT_TRUE(o->CompareTag("Item"));
        EXPECT_TRUE(InsideLimits(o->position()));
    }
    EXPECT_EQ(spawner->_countWhile, 0);

    // Back to a melee weapon: no more.
    gm->GetWeaponState(2, 25.0f, true);
    const size_t placed = With<game::Ammo>(run).size();
    run.Seconds(30.0);
    EXPECT_EQ(With<game::Ammo>(run).size(), placed);
}

TEST(SpawningDirector, AfterABossLevelEndsNothingIsPlacedThoughTheWeaponRoutineStillSaysSpawned) {
    GameRun run(7, 10);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    SpawnManager* d = Director(run);
    game::ItemSpawner* spawner = AmmoSpawner(run);
    ASSERT_TRUE(d && spawner);
    run.Get<game::GameManager>("GameManager")->GetWeaponState(1, 20.0f, false);
    // Short intervals, so that both spawners wake often in the 30 seconds before the reload.
    d->leastWpnSpawnTime = 1.0f;
    d->mostWpnSpawnTime = 2.0f;
    spawner->_minSpawnTime = 1.0f;
    spawner->_maxSpawnTime = 2.0f;
    NoMonsters(run);
    run.Seconds(11.0);  // the ammunition routine's first wait was drawn from the level data's bounds
    ASSERT_GE(With<game::Ammo>(run).size(), 1u);
    ASSERT_GE(With<game::Items>(run).size(), 1u);

    std::vector<GameObject*> bosses = run.world().FindAllWithTag("Enemy");
    ASSERT_EQ(bosses.size(), 1u);
    d->bossRIPLocation = bosses[0]->position();
    run.world().Destroy(*bosses[0]);
    d->enemyCounter -= 1;
    d->enemiesToSpawn = 0;
    d->EnemyCheck();
    EXPECT_TRUE(spawner->_stop);
    EXPECT_TRUE(d->stopWeaponSpawn);
    EXPECT_TRUE(run.Find("BossText") != nullptr) << "the boss text";

    const int spawned = run.Count("Spawned");
    run.Seconds(25.0);
    // Its wait of 15 to 25 s from the level's start, then waits of 1 to 2 s.
    EXPECT_GE(run.Count("Spawned") - spawned, 3) << "the weapon routine goes on waking";
    EXPECT_TRUE(With<game::Items>(run).empty());
    EXPECT_TRUE(With<game::Ammo>(run).empty());
    EXPECT_TRUE(run.world().FindAllWithTag("Item").empty());
    EXPECT_EQ(run.Find("BossText"), nullptr) << "five seconds only";
}
