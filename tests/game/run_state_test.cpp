// The run state on the real level data: a run's first level, the state a
// level hands to the next, the two ways back to the main menu and a new
// run after them.
#include <algorithm>

#include "engine/log.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using game::GameManager;
using game::PlayerMovement;
using game::SpawnManager;
using testing_support::GameRun;

namespace {

GameManager* RunState(GameRun& run) { return run.Get<GameManager>("GameManager"); }
PlayerMovement* ThePlayer(GameRun& run) { return run.FirstWithTag<PlayerMovement>("Player"); }
SpawnManager* Director(GameRun& run) { return run.FirstWithTag<SpawnManager>("SpawnManager"); }

}  // namespace

TEST(RunState, PlayStartsLevelOneWithAFreshRun) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    ASSERT_EQ(run.world().sceneName(), "Game01");
    EXPECT_EQ(run.world().timeScale(), 1.0f);

    GameManager* gm = RunState(run);
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->gameObject().CompareTag("GameController"));
    EXPECT_EQ(run.world().FindAllWithTag("GameController").size(), 1u);
    EXPECT_EQ(GameManager::instance.get(), gm);
    EXPECT_EQ(gm->level, 1);
    EXPECT_EQ(gm->gold, 0);
    EXPECT_EQ(gm->hasItemID, 0);
    EXPECT_TRUE(gm->itemIsMelee);
    EXPECT_EQ(gm->playerLife, 100.0f);
    EXPECT_EQ(gm->ammo, 0);

    PlayerMovement* player = ThePlayer(run);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(gm->player.get(), player);
    EXPECT_EQ(player->currentLife, 100.0f);
    EXPECT_EQ(player->ammo, 0);
    EXPECT_EQ(player->hasItem, 0);

    // The run state is made during the load that starts the level, and its
    // hook runs in that same load, stamped with the load's game time.
    const auto& lines = run.log().lines();
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    std::string raised = "Level increased: 1 GameManager " + FormatFloat(static_cast<float>(run.world().time()));
    ASSERT_LT(at(raised), static_cast<long>(lines.size())) << testing::PrintToString(lines);
    EXPECT_LT(at("before scene Loaded"), at("WTH"));
    EXPECT_LT(at("WTH"), at(raised));
    EXPECT_EQ(run.Count("OnEnable"), 0) << "written only by a second run state";
    EXPECT_TRUE(run.Logged("Enemies to spawn: 2") || run.Logged("Enemies to spawn: 3"));
    for (const std::string& e : run.log().errors())
        for (const char* mine : {"GameManager", "Loader", "SpawnManager", "EnemySpawner", "MainMenu"})
            EXPECT_EQ(e.find(mine), std::string::npos) << e;
}

TEST(RunState, AReloadCarriesLevelGoldWeaponLifeAndAmmo) {
    GameRun run(7);
    run.Play();
    GameManager* gm = RunState(run);
    PlayerMovement* player = ThePlayer(run);
    ASSERT_TRUE(gm && player);
    ObjectRef runObject(&gm->gameObject());
    ObjectRef oldPlayer(&player->gameObject());

    // What a level of play leaves behind: hurt, some rounds spent, a
    // shotgun taken, gold earned.
    player->currentLife = 40.0f;
    gm->GetPlayerLife();
    player->ammo = 12;
    gm->GetPlayerAmmo();
    gm->GetWeaponState(4, 7.5f, false);
    gm->IncreaseGold(55);
    gm->chanceWeapon = 0.1f;

    Director(run)->Restart();
    run.Steps(1);
    const float reloadedAt = static_cast<float>(run.world().time());

    EXPECT_FALSE(oldPlayer) << "the level's player goes with the scene";
    ASSERT_TRUE(runObject) << "the run state survives the reload";
    EXPECT_EQ(run.world().FindAllWithTag("GameController").size(), 1u) << "the Loader makes no second one";
    EXPECT_EQ(gm->level, 2);
    EXPECT_EQ(gm->gold, 55);
    EXPECT_EQ(gm->chanceWeapon, Director(run)->chancePoint) << "the new level's first weapon pickup rewrote it";
    EXPECT_FALSE(gm->itemIsMelee);

    PlayerMovement* next = ThePlayer(run);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(gm->player.get(), next);
    EXPECT_EQ(next->currentLife, 40.0f);
    EXPECT_EQ(next->ammo, 12);
    EXPECT_EQ(next->hasItem, 4);
    EXPECT_EQ(next->PlayerDamage(), 7.5f);

    EXPECT_TRUE(run.Logged("enemyCounter: 0"));
    EXPECT_EQ(run.LineStartingWith("Level increased: 2 "), "Level increased: 2 GameManager " + FormatFloat(reloadedAt));
    EXPECT_EQ(run.Count("before scene Loaded"), 2) << "the run state's and the music's, once each";
    EXPECT_EQ(run.Count("WTH"), 1) << "the run state is not enabled again by a reload";
}

TEST(RunState, DeathReturnsToTheMenuThreeSecondsLaterAndAPausePostponesIt) {
    GameRun run(7);
    run.Play();
    GameManager* gm = RunState(run);
    ASSERT_NE(gm, nullptr);
    ObjectRef runObject(&gm->gameObject());

    run.world().SendMessage(gm->gameObject(), "EndGame", 3.0f);  // what the dying player sends
    EXPECT_TRUE(gm->isGameEnded);
    EXPECT_TRUE(gm->isSoundEnded);

    run.Steps(60);
    run.world().SetTimeScale(0.0f);  // the pause menu
    run.Steps(600);
    run.world().SetTimeScale(1.0f);
    run.Steps(119);  // 2.98 s of game time since the death
    ASSERT_TRUE(runObject) << "paused seconds do not count";
    EXPECT_EQ(run.world().sceneName(), "Game01");

    run.Steps(1);  // 3 s: the main menu is asked for, the run state goes
    EXPECT_FALSE(runObject);
    EXPECT_FALSE(GameManager::instance);
    EXPECT_TRUE(run.Logged("On Disable"));
    run.Steps(1);
    EXPECT_EQ(run.world().sceneName(), "MainMenu");
    EXPECT_EQ(run.LineStartingWith("Level increased: 2"), "") << "the main menu's load raises nothing";

    // A new run from the menu starts from the template again.
    run.Click("PlayButton");
    run.Steps(2);
    GameManager* fresh = RunState(run);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->level, 1);
    EXPECT_FALSE(fresh->isGameEnded);
    EXPECT_EQ(run.Count("before scene Loaded"), 4) << "the run state and the music of each run";
}

TEST(RunState, AReloadBetweenDeathAndMenuHandsOverTheSpentLifeAndKeepsTheReturnTime) {
    GameRun run(7);
    run.Play();
    GameManager* gm = RunState(run);
    ASSERT_NE(gm, nullptr);
    ThePlayer(run)->currentLife = -5.0f;
    gm->GetPlayerLife();
    run.world().SendMessage(gm->gameObject(), "EndGame", 3.0f);

    // What the new player is given, read as soon as the run state's hook
    // has run (the player itself may end at once afterwards).
    float handedLife = 0.0f;
    run.world().AddSceneLoadedListener(gm->gameObject().id(), [&](const std::string&) {
        PlayerMovement* p = ThePlayer(run);
        handedLife = p ? p->currentLife : 1000.0f;
    });
    run.Steps(60);
    Director(run)->Restart();
    run.Steps(1);
    ASSERT_EQ(gm->level, 2);
    EXPECT_EQ(handedLife, -5.0f);

    run.Steps(118);  // 2.98 s after the death
    EXPECT_EQ(run.world().sceneName(), "Game01");
    run.Steps(2);
    EXPECT_EQ(run.world().sceneName(), "MainMenu");
}

TEST(RunState, ThePauseMenusReturnResetsTheRunAndANewRunStartsAtLevelOne) {
    GameRun run(7);
    run.Play();
    GameManager* gm = RunState(run);
    ASSERT_NE(gm, nullptr);
    gm->IncreaseGold(30);
    Director(run)->Restart();
    run.Steps(1);
    ASSERT_EQ(gm->level, 2);

    // The pause menu: time stands still, the run is reset and the menu loads.
    run.world().SetTimeScale(0.0f);
    ObjectRef runObject(&gm->gameObject());
    gm->ResetAll();
    EXPECT_EQ(gm->level, 0);
    EXPECT_EQ(gm->gold, 0);
    EXPECT_FALSE(gm->itemIsMelee);
    EXPECT_EQ(gm->playerLife, 100.0f);
    run.world().LoadScene("MainMenu");
    run.Steps(1);
    EXPECT_FALSE(runObject);
    EXPECT_EQ(run.world().sceneName(), "MainMenu");
    EXPECT_EQ(run.world().timeScale(), 0.0f) << "time stays still until the next play";

    run.Click("PlayButton");
    run.Steps(2);
    EXPECT_EQ(run.world().timeScale(), 1.0f);
    GameManager* fresh = RunState(run);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->level, 1);
    EXPECT_EQ(fresh->gold, 0);
    EXPECT_TRUE(fresh->itemIsMelee);
}

TEST(RunState, LoadingTheMenuNeverRaisesTheLevel) {
    GameRun run(7);
    run.Play();
    GameManager* gm = RunState(run);
    ASSERT_NE(gm, nullptr);
    ObjectRef runObject(&gm->gameObject());
    run.world().LoadScene("MainMenu");  // with the run state still live
    run.Steps(1);
    ASSERT_TRUE(runObject);
    EXPECT_EQ(gm->level, 1);
    run.world().LoadScene(1);
    run.Steps(1);
    EXPECT_EQ(gm->level, 2);
}

TEST(RunState, TheQuitButtonLeavesTheGame) {
    GameRun run(7);
    run.Steps(1);
    run.Click("QuitButton");
    run.Steps(1);
    EXPECT_TRUE(run.Logged("QUIT!"));
    EXPECT_TRUE(run.world().quitRequested());
}

TEST(RunState, StartLevelMakesTheFirstLoadThatLevel) {
    GameRun run(7, 12);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    ASSERT_NE(RunState(run), nullptr);
    EXPECT_EQ(RunState(run)->level, 12);
    EXPECT_EQ(Director(run)->leveltospawn, 12);
}
