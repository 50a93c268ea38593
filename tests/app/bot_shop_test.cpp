// The autopilot at the trader: what it chooses to buy from what it sees
// (small fixtures), and, in a level of the real game, that it walks to a
// trader once no monster is left and buys by pressing the panel's buttons.
#include "app/bot_shop.h"

#include <gtest/gtest.h>

#include "app/bot.h"
#include "economy/Trader.h"
#include "game/GameManager.h"
#include "levels/SpawnManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using app::ShopBuy;
using app::ShopView;
using app::ShopWeapon;

namespace {

// The shop's five weapons as the trader sells them: pistol, sword, axe,
// shotgun, spear at 100, 50, 120, 250, 450.
std::vector<ShopWeapon> Wares() {
    return {{1, 24, 100, true}, {2, 30, 50, true}, {3, 42, 120, true}, {4, 18, 250, true}, {5, 48, 450, true}};
}

ShopView View(int gold, float life, int weapon, float damage, int ammo) {
    ShopView v;
    v.gold = gold;
    v.ammoStock = 5;
    v.lifeStock = 3;
    v.life = life;
    v.weaponId = weapon;
    v.weaponDamage = damage;
    v.ammo = ammo;
    v.weapons = Wares();
    return v;
}

}  // namespace

TEST(BotShop, ChoosesLifeWhenLowThenABetterWeaponThenRoundsThenLifeAndRoundsToSpare) {
    struct Case {
        const char* what;
        ShopView view;
        ShopBuy buy;
        int slot;
    };
    ShopView soldOut = View(1000, 100, 0, 0, 0);
    for (ShopWeapon& w : soldOut.weapons)
        w.forSale = false;
    ShopView noLifeLeft = View(1000, 20, 1, 24, 200);
    noLifeLeft.lifeStock = 0;
    ShopView noRoundsLeft = View(1000, 100, 1, 20, 0);
    noRoundsLeft.ammoStock = 0;
    noRoundsLeft.weapons = {};
    const Case cases[] = {
        {"low life comes first", View(1000, 40, 0, 0, 0), ShopBuy::Life, 0},
        {"low life but 75 gold: one short", View(75, 40, 0, 0, 0), ShopBuy::Weapon, 2},
        {"no life left in stock", noLifeLeft, ShopBuy::Nothing, 0},
        {"unarmed with plenty: the pistol, the best to fight from afar", View(1000, 100, 0, 0, 0), ShopBuy::Weapon, 1},
        {"unarmed with 130: no rounds could follow a pistol, so the axe", View(130, 100, 0, 0, 0), ShopBuy::Weapon, 3},
        {"unarmed with 50: the sword at exactly its price", View(50, 100, 0, 0, 0), ShopBuy::Weapon, 2},
        {"a floor pistol, 120 gold: the trader's harder-hitting pistol", View(120, 100, 1, 20, 30), ShopBuy::Weapon, 1},
        {"a floor pistol, plenty of gold: no blade, however hard it hits", View(1000, 100, 1, 24, 200),
         ShopBuy::Nothing, 0},
        {"a spear in hand, plenty of gold: the pistol", View(1000, 100, 5, 48, 0), ShopBuy::Weapon, 1},
        {"no rounds and no gold left for them: the sword, not the pistol", View(100, 100, 2, 10, 0), ShopBuy::Weapon,
         2},
        {"a pistol with rounds to fire", View(100, 100, 2, 10, 20), ShopBuy::Weapon, 1},
        {"the rifle spends its rounds fast: the pistol", View(1000, 100, 6, 12, 10), ShopBuy::Weapon, 1},
        {"the trader's pistol in hand, few rounds: rounds", View(1000, 100, 1, 24, 10), ShopBuy::Ammo, 0},
        {"rounds enough, life not full: life", View(1000, 80, 1, 24, 60), ShopBuy::Life, 0},
        {"rounds enough, life nearly full: rounds to spare", View(1000, 95, 1, 24, 60), ShopBuy::Ammo, 0},
        {"a store of rounds and full life: nothing", View(1000, 100, 1, 24, 150), ShopBuy::Nothing, 0},
        {"rounds need 51 gold", View(50, 100, 6, 12, 10), ShopBuy::Nothing, 0},
        {"rounds with 51", View(51, 100, 6, 12, 10), ShopBuy::Ammo, 0},
        {"a melee weapon needs no rounds", View(51, 100, 5, 48, 0), ShopBuy::Nothing, 0},
        {"every weapon bought already", soldOut, ShopBuy::Nothing, 0},
        {"no rounds left in stock", noRoundsLeft, ShopBuy::Nothing, 0},
        {"no gold", View(0, 30, 0, 0, 0), ShopBuy::Nothing, 0},
    };
    for (const Case& c : cases) {
        app::ShopChoice got = app::ChooseShopPurchase(c.view);
        EXPECT_EQ(got.buy, c.buy) << c.what;
        EXPECT_EQ(got.slot, c.slot) << c.what;
    }
}

namespace {

// A level with no monsters (its spawning is stopped), the player holding a
// pistol with 5 rounds and 40 life, and 400 gold to spend.
struct QuietShopLevel {
    testing_support::GameRun run{7};
    game::PlayerMovement* player = nullptr;
    game::GameManager* gm = nullptr;

    bool Open() {
        if (!run.ok()) return false;
        run.Play();
        auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
        player = run.FirstWithTag<game::PlayerMovement>("Player");
        gm = run.Get<game::GameManager>("GameManager");
        if (!director || !player || !gm) return false;
        director->CancelInvoke("StartSpawners");
        player->GetItem(1, 20.0f);
        player->ammo = 5;
        player->currentLife = 40.0f;
        gm->gold = 400;
        return true;
    }

    // The bot plays `seconds`.
    void Bot(double seconds) {
        app::Bot bot(run.world());
        run.input().SetSource(&bot);
        run.Seconds(seconds);
        run.input().SetSource(nullptr);
    }
};

}  // namespace

TEST(BotShop, WalksToATraderOnceTheMonstersAreGoneAndBuysThroughThePanel) {
    QuietShopLevel level;
    ASSERT_TRUE(level.Open()) << level.run.problem();
    testing_support::GameRun& run = level.run;
    game::PlayerMovement* player = level.player;
    game::GameManager* gm = level.gm;
    engine::GameObject& stall = *run.world().Instantiate(run.world().FindTemplate("Trader"), {0, 0, 0}, 0.0f);
    auto& trader = *stall.GetComponent<game::Trader>();

    level.Bot(8.0);

    EXPECT_TRUE(trader.canvas->activeSelf()) << "it stands at the stall";
    EXPECT_EQ(player->currentLife, 50.0f) << "life first, while it was low";
    EXPECT_EQ(player->hasItem, 1) << "then the trader's pistol, which hits harder than its own";
    EXPECT_EQ(player->PlayerDamage(), 24.0f);
    EXPECT_EQ(player->ammo, 5 + 4 * 15) << "then rounds while they are few, as long as the gold lasts";
    EXPECT_EQ(gm->gold, 400 - 75 - 100 - 4 * 50);
    EXPECT_EQ(trader._gold, gm->gold);
    EXPECT_FALSE(run.Logged("You do not have enough gold!"));
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
}

TEST(BotShop, ComesBackThroughTheStallForLifeBeyondItAndPressesOnlyOnceStanding) {
    // The panel opens as the bot passes through the stall on its way to the
    // life lying beyond; the life is taken about where the player leaves the
    // stall (its trigger reaches 1.95 from the player's body), and a press
    // sent then, with the panel still open, would land after the step that
    // ends the touch, on a closed panel. The life lies at hundredths of a
    // unit apart, so that one of them is taken in that very step.
    for (int k = 0; k <= 10; ++k) {
        const float beyond = 2.8f + 0.01f * static_cast<float>(k);
        SCOPED_TRACE(beyond);
        QuietShopLevel level;
        ASSERT_TRUE(level.Open()) << level.run.problem();
        engine::World& world = level.run.world();
        level.player->gameObject().SetPosition({-4, 0.3f, 0});
        world.Instantiate(world.FindTemplate("Trader"), {0, 0, 0}, 0.0f);
        world.Instantiate(world.FindTemplate("HealItem"), {beyond, 0, 0}, 0.0f);

        level.Bot(8.0);

        EXPECT_TRUE(world.FindAllWithTag("Buff").empty()) << "the life was taken";
        EXPECT_LT(level.gm->gold, 400) << "and then it bought at the stall";
        EXPECT_TRUE(level.run.log().errors().empty()) << level.run.log().errors().front();
    }
}
