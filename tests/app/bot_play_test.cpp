// The autopilot in the real game, through the player's own input: with a
// pistol it shoots each kind of monster down alone without being hurt, and
// it beats both bosses.
#include <gtest/gtest.h>

#include "app/bot.h"
#include "economy/Trader.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

namespace {

// Gives the player of `run` a pistol and rounds, as a weapon pickup and
// ammunition would.
void ArmWithPistol(game::PlayerMovement& player, int rounds) {
    player.GetItem(1, 20.0f);
    player.ammo = rounds;
}

bool AnyMonster(engine::World& w) { return !w.FindAllWithTag("Enemy").empty(); }

}  // namespace

TEST(BotPlay, ShootsEachKindDownAloneWithoutBeingHurt) {
    const char* kinds[] = {"Slime",  "Bat",      "Zombie",      "Planty",       "Shroom",
                           "Worm",   "IceGolem", "FlameSpirit", "PenguinKnight"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        testing_support::GameRun run(11);
        ASSERT_TRUE(run.ok()) << run.problem();
        engine::Ref<game::PlayerMovement> player = testing_support::QuietLevel(run);
        ASSERT_TRUE(player);
        ArmWithPistol(*player, 80);
        const engine::Vec3 at = player->gameObject().position() + engine::Vec3{10, 3, 0};
        ASSERT_TRUE(run.world().Instantiate(run.world().FindTemplate(kind), at, 0.0f));

        app::Bot bot(run.world());
        run.input().SetSource(&bot);
        for (int step = 0; step < 40 * 60 && AnyMonster(run.world()); ++step) run.Steps(1);
        run.Seconds(2.0);  // a flame spirit bursts a second after its life is gone
        run.input().SetSource(nullptr);

        EXPECT_FALSE(AnyMonster(run.world())) << "shot down within 40 s";
        ASSERT_TRUE(player);
        EXPECT_EQ(player->currentLife, 100.0f) << "never touched";
        EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
    }
}

TEST(BotPlay, BeatsBothBossesWithAPistol) {
    struct Case {
        int level;
        const char* boss;
    };
    for (const Case& c : {Case{10, "the evil slime"}, Case{20, "the penguin wizard"}}) {
        SCOPED_TRACE(c.boss);
        testing_support::GameRun run(5, c.level);
        ASSERT_TRUE(run.ok()) << run.problem();
        run.Play();
        auto* player = run.FirstWithTag<game::PlayerMovement>("Player");
        ASSERT_TRUE(player);
        ArmWithPistol(*player, 150);

        app::Bot bot(run.world());
        run.input().SetSource(&bot);
        bool beaten = false;
        for (int step = 0; step < 180 * 60 && !beaten; ++step) {
            run.Steps(1);
            beaten = run.Find("Trader") != nullptr;
        }
        run.input().SetSource(nullptr);

        EXPECT_TRUE(beaten) << "the trader stands where the boss fell within 3 minutes";
        player = run.FirstWithTag<game::PlayerMovement>("Player");
        ASSERT_TRUE(player) << "the player lives";
        EXPECT_GE(player->currentLife, 50.0f);
        EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
    }
}
