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
    // Each entry is the weapon's id, damage, price and whether it is still for sale. The order
    // matters: the slot a choice names counts from 1 along this list, so the axe is slot 3.
    return {{1, 24, 100, true}, {2, 30, 50, true}, {3, 42, 120, true}, {4, 18, 250, true}, {5, 48, 450, true}};
}

// Both stocks are ample here, so gold and need decide; a case about an empty stock changes its own
// copy afterwards.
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

TEST(BotShop, ChoosesLifeWhenLowThenABetterWeaponThenRounds) {
    struct Case {
        const char* what;
        ShopView view;
        ShopBuy buy;
        int slot;
    };
    // Unarmed, in full health and rich, so the weapons' sale flags alone keep it from buying.
    ShopView soldOut = View(1000, 100, 0, 0, 0);
    for (ShopWeapon& w : soldOut.weapons)
        w.forSale = false;
    // The rifle with 100 rounds leaves no wish for a weapon or for rounds, so life is the one
    // thing it needs and cannot have.
    ShopView noLifeLeft = View(1000, 20, 6, 12, 100);
    noLifeLeft.lifeStock = 0;
    ShopView noRoundsLeft = View(1000, 100, 1, 20, 0);
    noRoundsLeft.ammoStock = 0;
    noRoundsLeft.weapons = {};
    // The cases pin the edges of each price. A weapon may take the last coin (50 gold buys the
    // sword at 50), but life at 75 and rounds at 50 must leave at least one over. With 100 gold
    // and no rounds the pistol is passed over, since nothing would be left to load it; with 20
    // rounds it is preferred to the harder-hitting sword.
    const Case cases[] = {
        {"low life comes first", View(1000, 40, 0, 0, 0), ShopBuy::Life, 0},
        {"low life but 75 gold: one short", View(75, 40, 0, 0, 0), ShopBuy::Weapon, 2},
        {"no life left in stock", noLifeLeft, ShopBuy::Nothing, 0},
        {"unarmed with plenty: the hardest-hitting", View(1000, 100, 0, 0, 0), ShopBuy::Weapon, 5},
        {"unarmed with 130: the axe beats the pistol", View(130, 100, 0, 0, 0), ShopBuy::Weapon, 3},
        {"unarmed with 50: the sword at exactly its price", View(50, 100, 0, 0, 0), ShopBuy::Weapon, 2},
        {"a floor pistol, 120 gold: the axe", View(120, 100, 1, 20, 30), ShopBuy::Weapon, 3},
        {"no rounds and no gold left for them: the sword, not the pistol", View(100, 100, 2, 10, 0), ShopBuy::Weapon,
         2},
        {"a pistol with rounds to fire", View(100, 100, 2, 10, 20), ShopBuy::Weapon, 1},
        {"the rifle hits harder than all of them: rounds", View(1000, 100, 6, 12, 10), ShopBuy::Ammo, 0},
        {"the rifle with rounds enough: nothing", View(1000, 100, 6, 12, 60), ShopBuy::Nothing, 0},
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

TEST(BotShop, WalksToATraderOnceTheMonstersAreGoneAndBuysThroughThePanel) {
    testing_support::GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
    auto* player = run.FirstWithTag<game::PlayerMovement>("Player");
    auto* gm = run.Get<game::GameManager>("GameManager");
    ASSERT_TRUE(director && player && gm);
    // Must come before the first step is run, or the spawners could start and the bot would have
    // monsters to deal with before it shops.
    director->CancelInvoke("StartSpawners");  // a level without monsters
    player->GetItem(1, 20.0f);
    player->ammo = 5;
    player->currentLife = 40.0f;
    // Enough for life and then the axe, but below the spear's 450. After life at 75 there are 325
    // left, and the axe's 42 damage beats the shotgun's 18.
    gm->gold = 400;
    engine::GameObject& stall = *run.world().Instantiate(run.world().FindTemplate("Trader"), {0, 0, 0}, 0.0f);
    auto& trader = *stall.GetComponent<game::Trader>();

    app::Bot bot(run.world());
    run.input().SetSource(&bot);
    // Has to cover the walk to the stall and both purchases.
    run.Seconds(8.0);
    run.input().SetSource(nullptr);

    EXPECT_TRUE(trader.canvas->activeSelf()) << "it stands at the stall";
    EXPECT_EQ(player->currentLife, 50.0f) << "life first, while it was low";
    EXPECT_EQ(player->hasItem, 3) << "then the axe, which hits harder than its pistol";
    // 205 gold is left, enough for more life or another weapon, so this also shows that it bought
    // one of each and stopped.
    EXPECT_EQ(gm->gold, 400 - 75 - 120);
    // The trader holds a gold figure of its own, which must agree with the manager's after the
    // purchases.
    EXPECT_EQ(trader._gold, gm->gold);
    EXPECT_FALSE(run.Logged("You do not have enough gold!"));
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
}
