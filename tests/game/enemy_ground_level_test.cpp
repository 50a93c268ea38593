// The ground kinds as the game's level data makes them, in the level scene
// with the real player: the director's roster brings them in their order
// among the nine kinds,
// each kind takes life from a player who stands still (by its blow, its
// shot or its crack) and its bar shows its own hits, and a player with a
// pistol shoots planties and worms dead, each death logging its drop roll.
#include "enemies/plantyAI.h"
#include "enemies/wormAI.h"
#include "engine/ui.h"
#include "levels/SpawnManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"
#include "support/gunner.h"

using namespace engine;
using testing_support::GameRun;
using testing_support::QuietLevel;

namespace {

const char* kGroundKinds[] = {"Zombie", "Planty", "Shroom", "Worm", "IceGolem"};

// The nine kinds in the order they enter the game: the slime, the bat, the
// five ground kinds, the flame spirit and the penguin knight.
TEST(GroundLevel, TheRosterBringsTheNineKindsInTheirOrder) {
    GameRun run(3);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
    ASSERT_NE(director, nullptr);
    std::vector<std::string> roster;
    for (const TemplateRef& t : director->_enemies) roster.push_back(t ? t.get()->name() : "(none)");
    std::vector<std::string> expected = {"Slime", "Bat"};
    expected.insert(expected.end(), std::begin(kGroundKinds), std::end(kGroundKinds));
    expected.insert(expected.end(), {"FlameSpirit", "PenguinKnight"});
    EXPECT_EQ(roster, expected);
}

// Each kind, put 6 units east of a player who never moves, alone: the
// player loses life to it within 20 s, and its bar follows a blow to it.
TEST(GroundLevel, EachKindTakesLifeFromAPlayerWhoStandsStill) {
    for (const char* kind : kGroundKinds) {
        SCOPED_TRACE(kind);
        GameRun run(3);
        ASSERT_TRUE(run.ok()) << run.problem();
        Ref<game::PlayerMovement> player = QuietLevel(run);
        ASSERT_TRUE(player);
        GameObject* monster =
            run.world().Instantiate(run.world().FindTemplate(kind), player->gameObject().position() + Vec3(6, 0), 0.0f);
        ObjectRef monsterRef(monster);
        float life = player->currentLife;
        for (int i = 0; i < 20 * 60 && player->currentLife == life; ++i) run.Steps(1);
        EXPECT_LT(player->currentLife, life) << "the player was never hurt";
        if (std::string(kind) == "Shroom") {
            EXPECT_TRUE(run.Logged("crack collide!"));
        }
        ASSERT_TRUE(monsterRef);
        Image* fill = monster->FindChild("HealthBar/Fill")->GetComponent<Image>();
        EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
        run.world().SendMessage(*monster, "TakeDamage", 20.0f);
        EXPECT_LT(fill->fillAmount(), 1.0f) << "its bar follows its own kind";
        EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
    }
}

TEST(GroundLevel, APistolShootsPlantiesAndWormsDeadAndEachDeathLogsItsDropRoll) {
    GameRun run(5);
    ASSERT_TRUE(run.ok()) << run.problem();
    Ref<game::PlayerMovement> player = QuietLevel(run);
    ASSERT_TRUE(player);
    player->GetItem(1, 20.0f);
    player->ammo = 200;
    Vec3 p = player->gameObject().position();
    World& w = run.world();
    std::vector<ObjectRef> shooters = {w.Instantiate(w.FindTemplate("Planty"), p + Vec3(7, 0.2f), 0.0f),
                                       w.Instantiate(w.FindTemplate("Worm"), p + Vec3(-8, 0.2f), 0.0f),
                                       w.Instantiate(w.FindTemplate("Planty"), p + Vec3(0, 7), 0.0f)};
    testing_support::Trigger trigger;
    auto anyLeft = [&] {
        for (const ObjectRef& s : shooters)
            if (s) return true;
        return false;
    };
    for (int i = 0; i < 60 * 60 && anyLeft() && player; ++i) {
        testing_support::Aim aim;
        GameObject* nearest = nullptr;
        for (const ObjectRef& s : shooters)
            if (s && (!nearest || PlaneDistance(s->position(), p) < PlaneDistance(nearest->position(), p))) nearest = s.get();
        if (nearest) aim = testing_support::AimAt(*player, nearest->position());
        trigger.Apply(run.input(), aim);
        run.Steps(1);
        if (player) p = player->gameObject().position();
    }
    EXPECT_FALSE(anyLeft()) << "the pistol did not clear them";
    EXPECT_TRUE(player) << "the player survived";
    EXPECT_EQ(w.sceneName(), "Game01");
    int rolls = 0;
    for (const std::string& line : run.log().lines()) rolls += line.rfind("Chance: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(rolls, 3) << "one roll per planty and worm";
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
}

}  // namespace
