// The bats, the flame spirit and the penguin knight as the game's level data
// makes them, in the level scene with the real player (their places in the
// director's roster are tested in enemy_ground_level_test.cpp): a level of
// one kind alone that takes life from a player who stands still, each shot
// dead with a pistol (the spirit bursting), and the two bat generations for
// level authors idling in the main menu.
#include "enemies/Bat.h"
#include "enemies/BatAINew.h"
#include "enemies/FlameSpiritBehaviour.h"
#include "enemies/batAI.h"
#include "engine/audio.h"
#include "engine/ui.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"
#include "support/gunner.h"

using namespace engine;
using testing_support::GameRun;

namespace {

// Level 1 with every roster place holding one kind: its two or three
// monsters, against a player who never moves, take life from it within
// 40 s, and the kind writes its own lines.
TEST(FlyersLevel, ALevelOfOneKindTakesLifeFromAPlayerWhoStandsStill) {
    struct Case {
        const char* kind;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"Bat", {}},
        {"BatGen1", {}},
        {"BatGen3", {"BatGen3 is following", "BatGen3 is in attack range", "isattacking true"}},
        {"FlameSpirit", {}},
        {"PenguinKnight", {"Attack() started", "GiveDamage() started"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameRun run(4);
        ASSERT_TRUE(run.ok()) << run.problem();
        run.Play();
        auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
        ASSERT_NE(director, nullptr);
        for (TemplateRef& t : director->_enemies) t.object = ObjectRef(run.world().FindTemplate(c.kind));
        Ref<game::PlayerMovement> player(run.FirstWithTag<game::PlayerMovement>("Player"));
        ASSERT_TRUE(player);
        float lowest = player->currentLife;
        bool met = false;
        for (int i = 0; i < 40 * 60 && player; ++i) {
            run.Steps(1);
            if (player) lowest = std::min(lowest, player->currentLife);
            for (GameObject* e : run.world().FindAllWithTag("Enemy")) met = met || e->name() == c.kind;
        }
        EXPECT_TRUE(met) << "the director sent the kind";
        EXPECT_LT(lowest, 100.0f) << "the player was never hurt";
        for (const char* line : c.lines) EXPECT_TRUE(run.Logged(line)) << line;
        EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
    }
}

// A player with a pistol lines up with one of each kind and shoots it dead:
// the bar of a kind that has one follows the first hit, and each death
// shows as the kind's own (the spirit bursts, the knight and the spirit
// log their drop roll, the later bats squeak). The first generation has no
// receiver for the bullet's push: each hit also reports that.
TEST(FlyersLevel, APistolShootsEachKindDead) {
    struct Case {
        const char* kind;
        Vec3 offset;  // from the player
        const char* bar;  // its bar's fill, or null
        const char* line;  // logged at its death, or null
        const char* sound;  // played at its death, or null
        bool pushReported;
    };
    const Case cases[] = {
        {"Bat", {7, 0.3f}, "HealthBar/Fill", nullptr, "bat_dead", false},
        {"BatGen1", {7, 0.3f}, nullptr, nullptr, nullptr, true},
        {"BatGen3", {7, 0.3f}, nullptr, nullptr, "bat_dead", false},
        {"FlameSpirit", {7, 0.3f}, "HealthBar/Fill", "SelfDestruct!", nullptr, false},
        {"PenguinKnight", {7, 0.3f}, "HealthBar/Fill", "Chance: ", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameRun run(5);
        ASSERT_TRUE(run.ok()) << run.problem();
        Ref<game::PlayerMovement> player = testing_support::QuietLevel(run);
        ASSERT_TRUE(player);
        player->GetItem(1, 20.0f);
        player->ammo = 500;
        World& w = run.world();
        ObjectRef monster(w.Instantiate(w.FindTemplate(c.kind), player->gameObject().position() + c.offset, 0.0f));
        // Held by handle: the bar goes with its monster.
        Ref<Image> fill(c.bar ? monster->FindChild(c.bar)->GetComponent<Image>() : nullptr);
        const bool hasBar = static_cast<bool>(fill);
        float firstFill = 1.0f;
        testing_support::Trigger trigger;
        for (int i = 0; i < 60 * 60 && monster && player; ++i) {
            trigger.Apply(run.input(), testing_support::AimAt(*player, monster->position()));
            run.Steps(1);
            if (fill && fill->fillAmount() < 1.0f && firstFill == 1.0f) firstFill = fill->fillAmount();
        }
        EXPECT_FALSE(monster) << "the pistol did not kill it";
        ASSERT_TRUE(player) << "the player survived";
        if (hasBar) {
            EXPECT_LT(firstFill, 1.0f) << "its bar followed its hits";
        }
        if (c.line) {
            EXPECT_NE(run.LineStartingWith(c.line), "") << c.line;
        }
        if (c.sound) {
            EXPECT_EQ(w.audio().Count(c.sound), 1);
        }
        if (c.pushReported) {
            ASSERT_FALSE(run.log().errors().empty());
            EXPECT_NE(run.log().errors().front().find("TakeDamageLoc"), std::string::npos) << run.log().errors().front();
        } else {
            EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
        }
    }
}

// The glimpse of the arena behind the main menu shows the first and third
// generations of bats as their own templates, resting: their behaviours are
// off, so nothing of them looks for a player or a run that is not there.
TEST(FlyersLevel, TheMainMenuShowsTheFirstAndThirdGenerationsResting) {
    GameRun run(3);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Steps(120);
    EXPECT_EQ(run.world().sceneName(), "MainMenu");
    auto* red = run.Get<game::batAI>("RedBat");
    auto* teal = run.Get<game::BatAINew>("TealBat");
    ASSERT_TRUE(red && teal);
    EXPECT_FALSE(red->enabled());
    EXPECT_FALSE(teal->enabled());
    EXPECT_EQ(red->gameObject().GetComponent<Animator>()->currentFrame().rfind("bat_ai_fly_", 0), 0u);
    EXPECT_EQ(teal->gameObject().GetComponent<Animator>()->currentFrame().rfind("bat_new_fly_", 0), 0u);
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
}

}  // namespace
