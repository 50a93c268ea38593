// The level director in small scenes of its own: the limits its level data
// must keep, and a level without a run state.
#include "game/game_classes.h"
#include "levels/SpawnManager.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// A level scene with a player, a HUD and a director over `points` spawn
// points; `director` adds fields to the director's component. No run state.
DataFiles SmallLevel(const std::string& director, int points = 8) {
    DataFiles f;
    f.templates = {R"({"templates": [{"name": "Thing", "tag": "Enemy"}]})"};
    std::string children, paths;
    for (int i = 0; i < points; ++i) {
        std::string n = std::to_string(i);
        children += std::string(i ? "," : "") + R"({"name": "P)" + n + R"(", "components": [{"type": "EnemySpawner"}]})";
        paths += std::string(i ? "," : "") + R"("Director/P)" + n + R"(")";
    }
    f.scenes = {{"Game01", R"({"objects": [
        {"name": "Hero", "tag": "Player"},
        {"name": "HUD"},
        {"name": "Director", "tag": "SpawnManager",
         "components": [{"type": "SpawnManager", "_spawnPoints": [)" + paths + R"(], "_boss1": "Thing",
                         "_boss2": "Thing", "trader": "Thing", )" + director + R"(}],
         "children": [)" + children + R"(]}
    ]})"}};
    return f;
}

const std::string kNineKinds = R"("_enemies": ["Thing", "Thing", "Thing", "Thing", "Thing", "Thing", "Thing", "Thing", "Thing"])";

}  // namespace

TEST(DirectorData, TheLimitsTheDirectorReliesOnAreCheckedAtLoad) {
    struct Case {
        std::string fields;
        int points;
        std::string problem;  // "" when the data is good
        std::string note;     // a note the good data is read with, or ""
    };
    const Case cases[] = {
        {kNineKinds + R"(, "_spawnRate": 1, "setSpawnPoints": 8)", 8, "", ""},
        {R"("_enemies": ["Thing", "Thing"], "_spawnRate": 1)", 8, "SpawnManager._enemies: needs at least 9", ""},
        {kNineKinds + R"(, "_spawnRate": 1)", 7, "SpawnManager._spawnPoints: needs 8 spawn points (a tick draws indices 0 to 7), has 7", ""},
        {kNineKinds + R"(, "_spawnRate": 1)", 9, "", "SpawnManager._spawnPoints: only the first 8 of 9 are used"},
        {kNineKinds + R"(, "_spawnRate": 1, "setSpawnPoints": 9)", 8, "SpawnManager.setSpawnPoints: must lie in 0..8", ""},
        {kNineKinds + R"(, "_spawnRate": 0)", 8, "SpawnManager._spawnRate: must be above 0", ""},
    };
    game::RegisterGameClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields + " with " + std::to_string(c.points) + " points");
        World w;
        std::string problem = Load(w, SmallLevel(c.fields, c.points));
        if (c.problem.empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        if (c.note.empty()) continue;
        ASSERT_EQ(w.log().notes().size(), 1u);
        EXPECT_NE(w.log().notes()[0].find(c.note), std::string::npos) << w.log().notes()[0];
    }
}

TEST(DirectorData, WithoutARunStateTheDirectorFindsThePlayerAndTheHUDAndStartsNothing) {
    World w;
    game::RegisterGameClasses();
    ASSERT_EQ(Load(w, SmallLevel(kNineKinds + R"(, "_spawnRate": 1, "setSpawnPoints": 2)")), "");
    w.LoadScene("Game01");
    Steps(w, 1);
    auto* d = w.FindWithTag("SpawnManager")->GetComponent<game::SpawnManager>();
    EXPECT_EQ(d->playerLocation.get(), w.Find("Hero"));
    EXPECT_EQ(d->UIManager.get(), w.Find("HUD"));
    EXPECT_FALSE(d->gameManager);
    EXPECT_FALSE(d->gManager);
    EXPECT_EQ(d->difficult, 0);
    EXPECT_FALSE(d->IsInvoking("StartSpawners"));

    Steps(w, 300);
    EXPECT_TRUE(w.FindAllWithTag("Enemy").empty()) << "no spawns, no boss";
    EXPECT_TRUE(w.log().lines().empty()) << w.log().lines().front();

    // An enemy that dies here anyway (one placed by hand) ends nothing.
    const size_t before = w.liveCount();
    d->EnemyCheck();
    EXPECT_FALSE(d->IsInvoking("Restart"));
    Steps(w, 1);
    EXPECT_EQ(w.liveCount(), before) << "no trader";
}
