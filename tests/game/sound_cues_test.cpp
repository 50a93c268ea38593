// The sounds that the level data attaches to what happens in a level: the
// rifle's round cracks as it is made, each melee weapon has its own sound
// at the swing (an animation event), a pickup blips when it is taken but
// not when it goes with its scene, and the HUD's notices sound as they show.
#include "economy/Items.h"
#include "game/UIManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

game::PlayerMovement& PlayerOf(GameRun& run) {
    auto* p = run.FirstWithTag<game::PlayerMovement>("Player");
    if (!p) throw std::runtime_error("no player");
    return *p;
}

}  // namespace

TEST(SoundCues, WeaponsSoundAsTheyStrike) {
    GameRun run(2);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    game::PlayerMovement& player = PlayerOf(run);
    struct Case {
        int weapon;
        const char* sound;
        int atLeast;  // plays in the half second of holding Attack
    };
    const Case cases[] = {{6, "rifle", 3}, {2, "sword", 1}, {3, "axe", 1}, {5, "spear", 1}};
    for (const Case& c : cases) {
        player.GetItem(c.weapon, 10.0f);
        player.ammo = 50;
        int before = run.world().audio().Count(c.sound);
        run.input().SetButton("Attack", true);
        run.Seconds(0.5);
        run.input().SetButton("Attack", false);
        run.Seconds(0.6);  // the strike ends
        EXPECT_GE(run.world().audio().Count(c.sound) - before, c.atLeast) << c.sound;
    }
    EXPECT_EQ(run.world().audio().Count("sword") + run.world().audio().Count("axe") + run.world().audio().Count("spear"),
              3) << "one weapon sound per strike, and only the weapon's own";
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
}

TEST(SoundCues, APickupBlipsWhenTakenAndNotWhenItsSceneGoes) {
    GameRun run(2);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    GameObject* pickup = nullptr;
    for (GameObject* o : run.world().LiveObjects())
        if (o->GetComponent<game::Items>() && o->activeInHierarchy()) pickup = o;
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(run.world().audio().Count("pickup"), 0);
    PlayerOf(run).gameObject().SetPosition(pickup->position());  // unarmed: walking onto it takes it
    run.Steps(3);
    EXPECT_EQ(run.world().audio().Count("pickup"), 1);

    // Rounds lie on the ground when the level reloads: no blip.
    ASSERT_NE(run.world().Instantiate(run.world().FindTemplate("AmmoPickup"), {-20, -20, 0}, 0.0f), nullptr);
    run.Steps(1);
    run.world().LoadScene(1);
    run.Steps(2);
    EXPECT_EQ(run.world().audio().Count("pickup"), 1);
}

TEST(SoundCues, TheHudsNoticesSoundAsTheyShow) {
    GameRun run(2);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    auto* hud = run.Get<game::UIManager>("HUD");
    ASSERT_NE(hud, nullptr);
    hud->EnableLevelCompleted();
    run.Steps(1);
    EXPECT_EQ(run.world().audio().Count("level_complete"), 1);
    run.Steps(30);
    EXPECT_EQ(run.world().audio().Count("level_complete"), 1) << "once, not every frame it shows";
    hud->EnableBossText();
    run.Steps(1);
    EXPECT_EQ(run.world().audio().Count("boss_defeated"), 1);
    PlayerOf(run).currentLife = 0.0f;
    run.Steps(3);
    EXPECT_EQ(run.world().audio().Count("game_over"), 1);
}
