// Seeded runs pinned to the hash of the world they end in, written here:
// the same seed and data must end in the same place with every compiler and
// build. A change that moves a run on purpose (new physics settings, new
// level data) writes the new hash here and says why in its commit.
#include <gtest/gtest.h>

#include "world_hash.h"

namespace {

struct PinnedRun {
    const char* what;
    const char* dataDir;
    const char* scene;  // "": the scene list's first
    bool bot;           // the autopilot plays (it presses Play)
    uint64_t seed;
    int steps;
    uint64_t hash;      // HashWorld after the last step
};

uint64_t HashAfter(const PinnedRun& run, std::vector<std::string>& errors) {
    app::Options o;
    o.dataDir = run.dataDir;
    o.scene = run.scene;
    o.bot = run.bot;
    o.seed = run.seed;
    app::Session s;
    if (!testing_support::OpenQuietSession(o, s)) return 0;
    for (int i = 0; i < run.steps; ++i) s.world->Step();
    errors = s.world->log().errors();
    return testing_support::HashWorld(*s.world);
}

}  // namespace

TEST(PinnedRuns, EachRunEndsInItsPinnedWorld) {
    const PinnedRun runs[] = {
        {"the engine demo: a ball knocked through a sensor into a wall", ARENA_SOURCE_DATA "/demo", "Physics", false, 1,
         120, 0x71dd4dfe035dc310ull},
        // Ten seconds of the game's own data: the menu, the bot's Play, the
        // first monsters and shots. Level data, physics or the bot's play
        // changed on purpose move it.
        {"the bot from the main menu on the game's data", ARENA_SOURCE_DATA, "", true, 1, 600, 0x0fc55a8e153b54f6ull},
    };
    for (const PinnedRun& run : runs) {
        SCOPED_TRACE(run.what);
        std::vector<std::string> errors;
        uint64_t hash = HashAfter(run, errors);
        EXPECT_EQ(hash, run.hash) << std::hex << "now 0x" << hash
                                  << ": the run moved; if that was meant, pin the new hash and say why";
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}
