// Slimes in the real level scene: level 1's slimes overrun a player who
// stands still, a player with a pistol clears them, and the death of the
// last slime of the level ends it.
#include <cmath>

#include "enemies/EnemyAI.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"
#include "support/gunner.h"

using namespace engine;
using testing_support::GameRun;

namespace {

std::vector<game::EnemyAI*> Slimes(GameRun& run) {
    std::vector<game::EnemyAI*> out;
    for (GameObject* o : run.world().FindAllWithTag("Enemy"))
        if (auto* e = o->GetComponent<game::EnemyAI>()) out.push_back(e);
    return out;
}

TEST(SlimeLevel, LevelOneSlimesOverrunAStandingPlayerAndTheMenuFollowsThreeSecondsLater) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    auto* gm = run.Get<game::GameManager>("GameManager");
    ASSERT_NE(gm, nullptr);
    int steps = 0;
    while (!run.Logged("Player life<0") && steps < 120 * 60) {
        run.Steps(1);
        ++steps;
        for (GameObject* o : run.world().FindAllWithTag("Enemy"))
            ASSERT_NE(o->GetComponent<game::EnemyAI>(), nullptr) << "level 1 brings slimes only";
    }
    ASSERT_TRUE(run.Logged("Player life<0")) << "the slimes never killed the player";
    EXPECT_FALSE(Slimes(run).empty());
    EXPECT_EQ(gm->playerLife, 0.0f) << "ten blows of 10 each";

    run.Steps(179);
    EXPECT_EQ(run.world().sceneName(), "Game01");
    run.Steps(2);  // 3 s after the death the menu is requested, and loads on the next step
    EXPECT_EQ(run.world().sceneName(), "MainMenu");
}

// Kills every slime of level 1 through the damage message once they are all
// out: the level ends only with the last one, and their gold is paid.
TEST(SlimeLevel, TheLastSlimeOfTheLevelEndsIt) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
    auto* gm = run.Get<game::GameManager>("GameManager");
    ASSERT_TRUE(director && gm);
    for (int i = 0; i < 60 * 30 && director->enemiesToSpawn > 0; ++i) run.Steps(1);
    ASSERT_EQ(director->enemiesToSpawn, 0);
    std::vector<game::EnemyAI*> slimes = Slimes(run);
    ASSERT_EQ(static_cast<int>(slimes.size()), director->enemyCounter);
    ASSERT_GE(slimes.size(), 2u);

    int gold = gm->gold;
    for (size_t i = 0; i < slimes.size(); ++i) {
        gold += slimes[i]->value;
        run.world().SendMessage(slimes[i]->gameObject(), "TakeDamage", 50.0f);
        run.Steps(1);
        bool last = i + 1 == slimes.size();
        EXPECT_EQ(director->IsInvoking("Restart"), last) << "after slime " << i;
    }
    EXPECT_EQ(director->enemyCounter, 0);
    EXPECT_EQ(gm->gold, gold);
    run.Seconds(3.1);
    EXPECT_NE(run.LineStartingWith("Level increased: 2 "), "");
}

// A small bot: lines up with the nearest slime on a row or a column, turns
// to it and fires standing shots.
class PistolBot {
public:
    explicit PistolBot(GameRun& run) : run_(run) {}

    void Step(game::PlayerMovement& player) {
        testing_support::Aim aim;
        if (GameObject* slime = testing_support::NearestWithTag(run_.world(), "Enemy", player.gameObject().position()))
            aim = testing_support::AimAt(player, slime->position());
        trigger_.Apply(run_.input(), aim);
    }

private:
    GameRun& run_;
    testing_support::Trigger trigger_;
};

TEST(SlimeLevel, APlayerWithAPistolShootsTheSlimesAndCompletesTheLevel) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    auto* player = run.FirstWithTag<game::PlayerMovement>("Player");
    ASSERT_NE(player, nullptr);
    player->GetItem(1, 20.0f);
    player->ammo = 200;
    std::string budget = run.LineStartingWith("Enemies to spawn: ");
    ASSERT_NE(budget, "");
    PistolBot bot(run);
    for (int i = 0; i < 60 * 90 && run.LineStartingWith("Level increased: 2 ").empty(); ++i) {
        if (auto* p = run.FirstWithTag<game::PlayerMovement>("Player")) bot.Step(*p);
        run.Steps(1);
    }
    EXPECT_FALSE(run.Logged("Player life<0"));
    EXPECT_NE(run.LineStartingWith("Level increased: 2 "), "");
    EXPECT_EQ(run.world().audio().Count("slime_dead"), std::stoi(budget.substr(budget.size() - 1)))
        << "every slime of the level died";
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
}

}  // namespace
