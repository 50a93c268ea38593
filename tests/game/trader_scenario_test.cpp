// The first boss level played to the shop: the run's gold preset in the run
// state's template, every monster of level 10 killed through the damage
// messages (the boss among them, found by its tag), the player walking to
// the trader that then stands, a weapon and ammunition bought by pressing
// the panel's buttons, and level 11 starting with that weapon, those rounds
// and the gold that is left.
#include "economy/Items.h"
#include "economy/Trader.h"
#include "game/GameManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

constexpr int kPresetGold = 400;

game::Trader* FindTrader(GameRun& run) {
    for (GameObject* o : run.world().LiveObjects())
        if (auto* t = o->GetComponent<game::Trader>(); t && o->activeInHierarchy()) return t;
    return nullptr;
}

}  // namespace

TEST(TraderScenario, AfterTheFirstBossTheShopSellsAWeaponAndRoundsThatTheNextLevelStartsWith) {
    GameRun run(7, 10);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.world().FindTemplate("GameManager")->GetComponent<game::GameManager>()->gold = kPresetGold;
    run.Play();
    auto* gm = run.Get<game::GameManager>("GameManager");
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->level, 10);
    ASSERT_EQ(run.world().FindAllWithTag("Enemy").size(), 1u) << "the boss, before any regular monster";

    // Every monster is struck down where it stands, from its first step on,
    // until the level ends.
    game::Trader* trader = nullptr;
    std::vector<ObjectRef> arrived;
    for (int i = 0; i < 60 * 90 && !(trader = FindTrader(run)); ++i) {
        for (const ObjectRef& enemy : arrived) {
            if (!enemy) continue;
            run.world().SendMessage(*enemy, "TakeDamage", 100.0f);
            run.world().SendMessage(*enemy, "TakeDamageLoc", enemy->position() + Vec3{0, 1, 0});
        }
        arrived.clear();
        for (GameObject* enemy : run.world().FindAllWithTag("Enemy"))
            arrived.emplace_back(enemy);
        run.Steps(1);
    }
    ASSERT_NE(trader, nullptr) << "the boss level never ended";
    ASSERT_FALSE(run.Logged("Player life<0"));
    const int goldAtTheEnd = gm->gold;
    EXPECT_GE(goldAtTheEnd, kPresetGold) << "the monsters paid on top";
    EXPECT_FALSE(trader->canvas->activeSelf()) << "shut until the player comes";

    // The player walks to the stall.
    auto* player = run.FirstWithTag<game::PlayerMovement>("Player");
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 60 * 10 && !trader->canvas->activeSelf(); ++i) {
        Vec3 d = trader->gameObject().position() - player->gameObject().position();
        run.input().SetAxis("Horizontal", std::abs(d.x) > 0.2f ? (d.x > 0 ? 1.0f : -1.0f) : 0.0f);
        run.input().SetAxis("Vertical", std::abs(d.x) > 0.2f ? 0.0f : (d.y > 0 ? 1.0f : -1.0f));
        run.Steps(1);
    }
    run.input().SetAxis("Horizontal", 0.0f);
    run.input().SetAxis("Vertical", 0.0f);
    ASSERT_TRUE(trader->canvas->activeSelf()) << "the panel opens at the stall";
    EXPECT_EQ(trader->_gold, goldAtTheEnd);

    // The shotgun and a box of rounds, by the panel's buttons.
    const game::Items& shotgun = *trader->weapons[3]->GetComponent<game::Items>();
    ASSERT_EQ(shotgun._itemID, 4);
    const float shotgunDamage = shotgun._damage;  // the trader goes with the scene
    run.Click("ShopWeapon4");
    run.Steps(1);
    run.Click("ShopAmmo");
    run.Steps(1);
    EXPECT_EQ(player->hasItem, 4);
    EXPECT_EQ(player->ammo, 15);
    EXPECT_EQ(gm->gold, goldAtTheEnd - 250 - 50);
    EXPECT_NE(run.Find("ShopWeapon4Bought"), nullptr);
    EXPECT_EQ(run.Get<Text>("ShopAmmoStock")->text, "4/5");
    EXPECT_FALSE(run.Logged("You do not have enough gold!"));

    // Level 11 loads 30 seconds after the boss level ended.
    for (int i = 0; i < 60 * 35 && run.LineStartingWith("Level increased: 11 ").empty(); ++i)
        run.Steps(1);
    ASSERT_NE(run.LineStartingWith("Level increased: 11 "), "");
    run.Steps(1);
    player = run.FirstWithTag<game::PlayerMovement>("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(FindTrader(run), nullptr) << "the trader went with the scene";
    EXPECT_EQ(gm->level, 11);
    EXPECT_EQ(gm->gold, goldAtTheEnd - 300);
    EXPECT_EQ(player->hasItem, 4);
    EXPECT_EQ(player->PlayerDamage(), shotgunDamage);
    EXPECT_EQ(player->ammo, 15);
    EXPECT_FALSE(gm->itemIsMelee) << "ammunition comes for the shotgun";
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
}
