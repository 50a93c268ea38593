// Slimes in the real level scene: level 1's slimes overrun a player who
// stands still, a player with a pistol clears them, the death of the last
// slime of the level ends it, and in a crowd each chase step still puts a
// slime exactly where it walks.
#include <cmath>

#include "enemies/EnemyAI.h"
#include "engine/class_info.h"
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

// Watches slimes through each frame: where each stands when the frame's
// updates begin (after the physics step) and where it stands once they are
// done, against where its chase step should have put it.
class ChaseWatch : public Behaviour {
public:
    static void Describe(ClassBuilder<ChaseWatch>& c) { c.Name("SlimeLevelTestChaseWatch"); }

    std::vector<Ref<game::EnemyAI>> slimes;
    ObjectRef player;
    int steps = 0, walked = 0, mismatches = 0, pushedBySolver = 0;
    std::string firstMismatch;

    // Runs before the slimes' updates: it was made before them.
    void Update() override {
        before_.clear();
        Vec3 p = player->position();
        for (size_t i = 0; i < slimes.size(); ++i) {
            Vec3 at = slimes[i]->gameObject().position();
            if (i < after_.size() && (at.x != after_[i].x || at.y != after_[i].y)) ++pushedBySolver;
            before_.push_back(at);
            playerAt_ = p;
        }
    }

    void LateUpdate() override {
        after_.clear();
        ++steps;
        for (size_t i = 0; i < slimes.size(); ++i) {
            game::EnemyAI& e = *slimes[i];
            Vec3 at = e.gameObject().position();
            after_.push_back(at);
            Vec3 from = before_[i];
            if (!(PlaneDistance(from, playerAt_ + e.offset) > e._attackRange)) continue;
            ++walked;
            Vec3 wanted = PlaneStep(from, playerAt_, e._speed * deltaTime());
            if (at.x == wanted.x && at.y == wanted.y && at.z == wanted.z) continue;
            if (mismatches++ == 0)
                firstMismatch = "step " + std::to_string(steps) + " slime " + std::to_string(i) + ": at " +
                                FormatFloat(at.x) + "," + FormatFloat(at.y) + ", walked to " + FormatFloat(wanted.x) +
                                "," + FormatFloat(wanted.y);
        }
    }

private:
    std::vector<Vec3> before_, after_;
    Vec3 playerAt_;
};

// Box2D is told of each chase step as motion, and a slime pressed into its
// neighbours ends the physics step where the solver stops it; but right
// after its chase step, for the rest of that frame, it stands exactly
// where the step put it, to the last bit.
TEST(SlimeLevel, InACrowdEachChaseStepPutsTheSlimeExactlyWhereItWalks) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    World& w = run.world();
    GameObject* player = w.FindWithTag("Player");
    auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
    ASSERT_TRUE(player && director);
    director->CancelInvoke("StartSpawners");  // only the crowd below
    ClassRegistry::Register<ChaseWatch>();
    GameObject& watcher = w.CreateObject("Watcher");
    auto& watch = watcher.AddComponent<ChaseWatch>();
    watch.player = ObjectRef(player);
    // Six rows of five, a hair apart, ten units west of the player.
    Vec3 p = player->position();
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 5; ++col) {
            GameObject* s = w.Instantiate(director->_enemies[0].get(),
                                          {p.x - 10.0f - static_cast<float>(col), p.y + static_cast<float>(row) - 2.5f, 0},
                                          0.0f);
            watch.slimes.emplace_back(s->GetComponent<game::EnemyAI>());
        }
    player->GetComponent<game::PlayerMovement>()->currentLife = 1e9f;
    run.Seconds(6);

    EXPECT_GT(watch.walked, 3000) << "the slimes walked";
    EXPECT_GT(watch.pushedBySolver, 100) << "the crowd pressed together, and the physics step moved slimes";
    EXPECT_EQ(watch.mismatches, 0) << watch.firstMismatch;
}

}  // namespace
