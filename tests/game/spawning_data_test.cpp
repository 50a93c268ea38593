// The limits that the weapon and ammunition spawning relies on, checked when
// the level data is read: six weapon pickups that are pickups, their
// sparkle, interval bounds in order, and the ammunition pickup; intervals
// of 0 and weapon ids outside the catalogue load with a note.
#include "game/game_classes.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// A level scene whose director carries `director` and whose ammunition
// spawner carries `ammo` (JSON members).
DataFiles SmallLevel(const std::string& director, const std::string& ammo) {
    DataFiles f;
    // Thing carries the Enemy tag but no Items, so one template fills the enemy, boss and trader
    // slots and also serves as the entry that is no weapon pickup. W1 and W2 differ in id and in
    // isMelee.
    f.templates = {R"({"templates": [
        {"name": "Thing", "tag": "Enemy"},
        {"name": "Sparkle"},
        {"name": "Rounds", "tag": "Item", "components": [{"type": "Ammo"}]},
        {"name": "W1", "tag": "Item", "components": [{"type": "Items", "_itemID": 1}]},
        {"name": "W2", "tag": "Item", "components": [{"type": "Items", "_itemID": 2, "isMelee": true}]}
    ]})"};
    // One loop builds the spawn point objects and the paths that name them, so the two cannot
    // disagree: i = 3 adds a child P3 and the path Director/P3. The comma goes in front of all
    // entries but the first, because JSON allows none after the last.
    std::string children, paths;
    for (int i = 0; i < 8; ++i) {
        std::string n = std::to_string(i);
        children += std::string(i ? "," : "") + R"({"name": "P)" + n + R"(", "components": [{"type": "EnemySpawner"}]})";
        paths += std::string(i ? "," : "") + R"("Director/P)" + n + R"(")";
    }
    // The two arguments are pasted straight after the last member of their component. A non-empty
    // one must therefore start with a comma and leave the closing brace to this text; an empty one
    // leaves the component without those members.
    f.scenes = {{"Game01", R"({"objects": [
        {"name": "Director", "tag": "SpawnManager",
         "components": [{"type": "SpawnManager", "_spawnPoints": [)" + paths + R"(], "_boss1": "Thing",
                         "_boss2": "Thing", "trader": "Thing", "_spawnRate": 1,
                         "_enemies": ["Thing", "Thing", "Thing", "Thing", "Thing", "Thing", "Thing", "Thing", "Thing"])" +
                       director + R"(},
                        {"type": "ItemSpawner")" + ammo + R"(}],
         "children": [)" + children + R"(]}
    ]})"}};
    return f;
}

// Holds no interval bounds, so a row can append its own; the row that appends none is the one that
// expects the note about a wait of 0.
const std::string kSixWeapons = R"(, "_items": ["W1", "W2", "W1", "W2", "W1", "W2"], "summonFX": "Sparkle")";
// Complete and in order (6 is not above 10), so a problem in a row that uses it comes from the
// director's half.
const std::string kGoodAmmo = R"(, "_items": ["Rounds"], "summonFX": "Sparkle", "_minSpawnTime": 6, "_maxSpawnTime": 10)";

}  // namespace

TEST(SpawningData, TheWeaponAndAmmunitionLimitsAreCheckedAtLoad) {
    struct Case {
        std::string director, ammo;
        std::string problem;  // "" when the data is good
        std::string note;     // a note the good data is read with, or ""
    };
    // A row spoils at most one half: the ammunition rows leave the director empty, the director
    // rows keep kGoodAmmo. With bounds of 30 and 20 the least wait is above the most, so the load
    // must report leastWpnSpawnTime.
    const Case cases[] = {
        {kSixWeapons + R"(, "leastWpnSpawnTime": 15, "mostWpnSpawnTime": 25)", kGoodAmmo, "", ""},
        {kSixWeapons + R"(, "leastWpnSpawnTime": 0, "mostWpnSpawnTime": 5)", kGoodAmmo, "", ""},
        {"", kGoodAmmo, "", ""},  // a director without weapon pickups places none
        {R"(, "_items": ["W1", "W2", "W1"], "summonFX": "Sparkle", "mostWpnSpawnTime": 5)", kGoodAmmo,
         "SpawnManager._items: needs at least 6", ""},
        {R"(, "_items": ["W1", "W2", "W1", "Thing", "W1", "W2"], "summonFX": "Sparkle", "mostWpnSpawnTime": 5)",
         kGoodAmmo, "SpawnManager._items: element 3 is no weapon pickup", ""},
        {R"(, "_items": ["W1", "W2", "W1", "W2", "W1", "W2"], "mostWpnSpawnTime": 5)", kGoodAmmo,
         "SpawnManager.summonFX: needs the effect", ""},
        {kSixWeapons + R"(, "leastWpnSpawnTime": 30, "mostWpnSpawnTime": 20)", kGoodAmmo,
         "SpawnManager.leastWpnSpawnTime: must not be above mostWpnSpawnTime", ""},
        // Intervals of 0 run: a pickup every frame.
        {kSixWeapons, kGoodAmmo, "", "SpawnManager.mostWpnSpawnTime: a wait of 0 places a weapon pickup every frame"},
        {"", R"(, "summonFX": "Sparkle", "_minSpawnTime": 6, "_maxSpawnTime": 10)",
         "ItemSpawner._items: needs the ammunition pickup", ""},
        {"", R"(, "_items": ["Rounds"], "_minSpawnTime": 6, "_maxSpawnTime": 10)", "ItemSpawner.summonFX", ""},
        {"", R"(, "_items": ["Rounds"], "summonFX": "Sparkle", "_minSpawnTime": 12, "_maxSpawnTime": 10)",
         "ItemSpawner._minSpawnTime: must not be above _maxSpawnTime", ""},
        {"", R"(, "_items": ["Rounds"], "summonFX": "Sparkle")", "",
         "ItemSpawner._maxSpawnTime: a wait of 0 places an ammunition pickup every frame"},
    };
    // Done before the first Load, whose JSON names components such as SpawnManager and ItemSpawner
    // by their type.
    game::RegisterGameClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.director + " | " + c.ammo);
        // A new world for each row starts with its own log, which the count of exactly one note
        // below depends on.
        World w;
        std::string problem = Load(w, SmallLevel(c.director, c.ammo));
        // Good data must return an empty string. For bad data it is enough that the expected words
        // occur somewhere in the message, so what stands around them may change.
        if (c.problem.empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // The notes are looked at just for the two rows that name one.
        if (c.note.empty()) continue;
        // Must be an ASSERT: the next line reads notes()[0], which does not exist when the list is
        // empty.
        ASSERT_EQ(w.log().notes().size(), 1u);
        EXPECT_NE(w.log().notes()[0].find(c.note), std::string::npos) << w.log().notes()[0];
    }
}

TEST(SpawningData, AWeaponPickupOfAnIdOutsideTheCatalogueLoadsWithANote) {
    game::RegisterGameClasses();
    World w;
    DataFiles f;
    // No scene is needed, as the id is judged when the template is read. The id 7 is one above the
    // highest, 6.
    f.templates = {R"({"templates": [{"name": "W7", "components": [{"type": "Items", "_itemID": 7}]}]})"};
    EXPECT_EQ(Load(w, f), "");
    ASSERT_EQ(w.log().notes().size(), 1u);
    // Compared whole, unlike the table above, so the file name, the line and the template's name
    // in front are fixed too. A change of the wording has to be made here as well.
    EXPECT_EQ(w.log().notes()[0], "templates0.json:1: W7: Items._itemID: 7 is no weapon id (1 to 6): the player can "
                                  "take it but not attack with it");
}
