// The level data of the bosses: the loader refuses, with one line naming
// the class and the field, a boss or piece that could not run.
#include "support/world_fixture.h"

#include "game/game_classes.h"

using namespace testing_support;

namespace {

TEST(BossData, TheLoaderRefusesABossOrPieceItCouldNotRun) {
    // There is no fixture here, so the test registers the game classes itself before any data
    // names them.
    game::RegisterGameClasses();
    // Two templates, joined into every case: Shot carries the bullet component and Thing carries
    // nothing. Thing serves where a reference only has to exist, and as the wrong kind of bullet.
    const std::string shot = R"({"name": "Shot", "components": [{"type": "EnemyBulletv2"}]}, {"name": "Thing"})";
    const std::string slimeParts = R"({"type": "ChargeAttack", "enabled": false, "_attackPos": "."},
                                       {"type": "SummonSlimeAttack", "enabled": false, "slime": "Thing", "summonFX": "Thing"})";
    // Only the fields, without the enclosing braces, so that a row can put the type in front of
    // them.
    const std::string wizard = R"("_maxLife": 10, "frostShield": ".", "frostBolt": "Thing", "frostRune": "Thing",
                                  "frostSword": "Thing", "particle": "Thing")";
    struct Case {
        std::string components;
        const char* problem;  // "" when it loads
    };
    // The rows with an empty problem are the complete slime and wizard; they show that the
    // refusals come from what the other rows change. Those drop the pieces, the life or the
    // references, give a bullet without the bullet component, or place a piece on an object with
    // no boss.
    const Case cases[] = {
        {R"({"type": "Boss1EvilSlimeAI", "_maxLife": 10, "bullet": "Shot", "particle": "Thing"}, )" + slimeParts, ""},
        {R"({"type": "Boss1EvilSlimeAI", "_maxLife": 10, "bullet": "Shot", "particle": "Thing"})",
         "Boss1EvilSlimeAI.pieces"},
        {R"({"type": "Boss1EvilSlimeAI", "_maxLife": 10, "bullet": "Thing", "particle": "Thing"}, )" + slimeParts,
         "Boss1EvilSlimeAI.bullet"},
        {R"({"type": "Boss1EvilSlimeAI", "bullet": "Shot", "particle": "Thing"}, )" + slimeParts, "Boss1EvilSlimeAI._maxLife"},
        {R"({"type": "ChargeAttack", "_attackPos": "."})", "ChargeAttack.boss"},
        {R"({"type": "SummonSlimeAttack", "slime": "Thing", "summonFX": "Thing"})", "SummonSlimeAttack.boss"},
        {R"({"type": "PenguinWizardAI", )" + wizard + "}", ""},
        {R"({"type": "PenguinWizardAI", "_maxLife": 10})", "PenguinWizardAI.frostShield"},
        {R"({"type": "FrostRuneScript"})", "FrostRuneScript.frostImpale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // A new world for each row keeps templates of the same name from meeting.
        engine::World w;
        DataFiles f;
        f.templates = {R"({"templates": [)" + shot + R"(, {"name": "Boss", "components": [)" + c.components + "]}]}"};
        std::string problem = Load(w, f);
        // Searching for an empty string succeeds in any text, so a row that should load has to be
        // compared exactly.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

}  // namespace
