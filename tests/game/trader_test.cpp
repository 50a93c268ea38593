// The trader on the real level data, set up in a level beside its player:
// prices against the trader's copy of the gold (one gold more than the
// price for ammunition and life, exactly the price for a weapon), the
// refusals with their log lines and notices, the stocks with their
// counters and sold-out marks, each weapon sold once, ids outside 1 to 5,
// and the panel that any contact opens and its end closes.
#include "economy/Trader.h"

#include "economy/Items.h"
#include "engine/ui.h"
#include "game/GameManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using game::Trader;
using testing_support::GameRun;

namespace {

constexpr const char* kNoGold = "You do not have enough gold!";
constexpr const char* kNoGoldNotice = "YOU DON'T HAVE ENOUGH\nGOLD!!!";
constexpr const char* kFullLife = "Life Full!Can't buy";
constexpr const char* kFullLifeNotice = "FULL LIFE ! CANNOT BUY MORE LIFE!";

// One running level that a test keeps while Open sets up a new trader for each case. The pointers
// are borrowed from the run's world, which owns the objects.
struct Shop {
    GameRun run{7};
    game::PlayerMovement* player = nullptr;
    game::GameManager* gm = nullptr;
    ObjectRef traderObject;

    // EXPECT is used because a fatal assertion returns from its function, which a constructor does
    // not allow. A failed lookup therefore leaves a null pointer behind and the test goes on.
    Shop() {
        EXPECT_TRUE(run.ok()) << run.problem();
        run.Play();
        player = run.FirstWithTag<game::PlayerMovement>("Player");
        gm = run.Get<game::GameManager>("GameManager");
    }

    // A new trader (the last one goes) once it has first run, with the run's
    // gold at `gold`: away from the player, or on it so that the panel opens.
    Trader& Open(int gold, bool onThePlayer = false) {
        if (traderObject) run.world().Destroy(*traderObject);
        // The gold is set before the trader's first step, because the trader has taken its own
        // copy by the end of it; gold changed later does not reach that copy by itself.
        gm->gold = gold;
        Vec3 at = onThePlayer ? player->gameObject().position() : Vec3{30, 5, 0};
        traderObject = ObjectRef(run.world().Instantiate(run.world().FindTemplate("Trader"), at, 0.0f));
        // This step is the trader's first, and with the player on the same spot it also brings the
        // contact that opens the panel.
        run.Steps(1);
        return *traderObject->GetComponent<Trader>();
    }
    // The refusal notice's text while it shows, else "".
    std::string Notice() {
        GameObject* n = run.Find("TraderNotice");
        return n ? n->GetComponent<Text>()->text : "";
    }
    // Goes through the button, so one that is not interactable stops the purchase; a direct call
    // such as BuyAmmo skips that check. The panel has to be open.
    void Press(const std::string& button) {
        run.Click(button);
        run.Steps(1);
    }
};

}  // namespace

// Calls the purchases directly, as the trader stands away from the player with its panel shut.
// Each row's new trader has full stocks and unsold weapons, but the player and the run state live
// on through the table and are reset by hand.
TEST(Trader, PricesAreComparedWithTheTradersGold) {
    enum class Buy { Ammo, Life, Weapon };
    struct Case {
        const char* what;
        Buy buy;
        int weapon;  // for Buy::Weapon
        int gold;
        float life;
        bool bought;
        int goldLeft;
        float lifeAfter;
    };
    // The rows try both sides of each price. Ammunition costs 50 but needs more than that, so 50
    // is refused and 51 leaves 1, while weapon 2 at the same price sells at exactly 50. Life adds
    // 10 and stops at 100: from 95 it gains 5, yet 200 - 75 = 125 gold is left.
    const Case cases[] = {
        {"ammunition with 50: one gold short", Buy::Ammo, 0, 50, 50, false, 50, 50},
        {"ammunition with 51", Buy::Ammo, 0, 51, 50, true, 1, 50},
        {"life with 75: one gold short", Buy::Life, 0, 75, 50, false, 75, 50},
        {"life with 76 leaves 1", Buy::Life, 0, 76, 50, true, 1, 60},
        {"life at 95 stops at 100 and costs the full 75", Buy::Life, 0, 200, 95, true, 125, 100},
        {"weapon 1 at exactly 100", Buy::Weapon, 1, 100, 50, true, 0, 50},
        {"weapon 1 with 99", Buy::Weapon, 1, 99, 50, false, 99, 50},
        {"weapon 2 at exactly 50, where ammunition is refused", Buy::Weapon, 2, 50, 50, true, 0, 50},
        {"weapon 2 with 49", Buy::Weapon, 2, 49, 50, false, 49, 50},
        {"weapon 3 at exactly 120", Buy::Weapon, 3, 120, 50, true, 0, 50},
        {"weapon 3 with 119", Buy::Weapon, 3, 119, 50, false, 119, 50},
        {"weapon 4 at exactly 250", Buy::Weapon, 4, 250, 50, true, 0, 50},
        {"weapon 4 with 249", Buy::Weapon, 4, 249, 50, false, 249, 50},
        {"weapon 5 at exactly 450", Buy::Weapon, 5, 450, 50, true, 0, 50},
        {"weapon 5 with 449", Buy::Weapon, 5, 449, 50, false, 449, 50},
        {"weapon 5 with plenty keeps the change", Buy::Weapon, 5, 1000, 50, true, 550, 50},
    };
    Shop shop;
    ASSERT_TRUE(shop.player && shop.gm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trader& t = shop.Open(c.gold);
        ASSERT_EQ(t._gold, c.gold);
        // Empties the hand in the player and in the run state; otherwise a weapon bought in an
        // earlier row would hide whether this one changed anything.
        shop.player->GetItem(0, 0.0f);
        shop.gm->GetWeaponState(0, 0.0f, true);
        shop.player->currentLife = c.life;
        // Differs from the player's life so that a copy shows: after life bought at 50 both read
        // 60, while a refusal or another purchase leaves this one at 100.
        shop.gm->playerLife = 100.0f;
        shop.player->ammo = 7;
        shop.gm->ammo = 7;
        // The log gathers over the whole run, and an earlier row's refusal would satisfy the
        // Contains check below.
        shop.run.world().log().Clear();

        if (c.buy == Buy::Ammo) t.BuyAmmo();
        if (c.buy == Buy::Life) t.BuyLife();
        if (c.buy == Buy::Weapon) t.BuyWeapon(c.weapon);

        EXPECT_EQ(t._gold, c.goldLeft);
        EXPECT_EQ(shop.gm->gold, c.goldLeft);
        EXPECT_EQ(shop.player->currentLife, c.lifeAfter);
        EXPECT_EQ(shop.gm->playerLife, c.buy == Buy::Life && c.bought ? c.lifeAfter : 100.0f)
            << "the run state's copy follows a life purchase";
        EXPECT_EQ(shop.player->ammo, c.buy == Buy::Ammo && c.bought ? 22 : 7);
        EXPECT_EQ(shop.gm->ammo, shop.player->ammo);
        EXPECT_EQ(shop.run.log().Contains(kNoGold), !c.bought);
        EXPECT_EQ(shop.Notice(), c.bought ? "" : kNoGoldNotice);
        if (c.buy == Buy::Weapon) {
            const game::Items& ware = *t.weapons[static_cast<size_t>(c.weapon - 1)]->GetComponent<game::Items>();
            EXPECT_EQ(t.selectedWeapon.get(), &ware) << "the weapon is looked up, bought or not";
            EXPECT_EQ(shop.player->hasItem, c.bought ? ware._itemID : 0);
            EXPECT_EQ(shop.gm->hasItemID, c.bought ? ware._itemID : 0);
            EXPECT_EQ(shop.gm->playerDamage, c.bought ? ware._damage : 0.0f);
        }
        EXPECT_TRUE(shop.run.log().errors().empty()) << shop.run.log().errors().front();
    }
}

// The rows join full life with an empty stock, a lack of gold or life over the limit. The
// full-life answer alone must appear, so that check comes before the others. Life of 120 stays 120
// and is not cut back to 100.
TEST(Trader, AtFullLifeTheFullLifeNoticeComesFirstWhateverTheStockOrTheGold) {
    struct Case {
        const char* what;
        float life;
        int lifeStock, gold;
    };
    const Case cases[] = {
        {"at 100 with stock and gold", 100, 3, 500},
        {"at 100 with no stock left", 100, 0, 500},
        {"at 100 with no gold", 100, 3, 0},
        {"above 100", 120, 3, 500},
    };
    Shop shop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trader& t = shop.Open(c.gold);
        t.lifeStock = c.lifeStock;
        shop.player->currentLife = c.life;
        shop.run.world().log().Clear();
        t.BuyLife();
        EXPECT_EQ(shop.Notice(), kFullLifeNotice);
        EXPECT_EQ(shop.run.Count(kFullLife), 1);
        EXPECT_FALSE(shop.run.log().Contains(kNoGold));
        EXPECT_EQ(shop.player->currentLife, c.life);
        EXPECT_EQ(t.lifeStock, c.lifeStock);
        EXPECT_EQ(shop.gm->gold, c.gold);
        EXPECT_EQ(t._gold, c.gold);
    }
}

// Buys through the buttons until the stock is gone. With a maximum of 5 the counter goes from 5/5
// over 4/5 down to 0/5, and the sold-out mark must show with the last purchase and not one
// earlier.
TEST(Trader, StocksCountDownToASoldOutMarkAndThenTheButtonRefusesPresses) {
    struct Case {
        const char* what;
        const char* button;
        const char* counter;
        const char* soldOut;
        int price;
    };
    const Case cases[] = {
        {"ammunition", "ShopAmmo", "ShopAmmoStock", "ShopAmmoSoldOut", 50},
        {"life", "ShopLife", "ShopLifeStock", "ShopLifeSoldOut", 75},
    };
    Shop shop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trader& t = shop.Open(5000, true);
        ASSERT_TRUE(t.canvas->activeSelf()) << "the player stands at the stall";
        const bool ammo = std::string(c.button) == "ShopAmmo";
        const int max = ammo ? t._maxAmmoStock : t._maxLifeStock;
        ASSERT_GE(max, 2);
        Text& counter = *shop.run.Get<Text>(c.counter);
        const std::string before = counter.text;
        EXPECT_EQ(before, std::to_string(max) + "/" + std::to_string(max)) << "the level data's text until a purchase";

        for (int bought = 1; bought <= max; ++bought) {
            // Life goes back to 20 before each press, as a life purchase adds 10 and a player at
            // 100 would be refused for full life instead.
            shop.player->currentLife = 20.0f;
            shop.Press(c.button);
            EXPECT_EQ(counter.text, std::to_string(max - bought) + "/" + std::to_string(max)) << bought;
            EXPECT_EQ(shop.run.Find(c.soldOut) != nullptr, bought == max) << bought;
        }
        EXPECT_FALSE(shop.run.Get<Button>(c.button)->interactable);
        EXPECT_EQ(shop.gm->gold, 5000 - max * c.price);

        // Sold out: a press is refused by the button, and a call that gets
        // through anyway does nothing and shows nothing.
        const int ammoBefore = shop.player->ammo;
        // Life is well below 100, so full life cannot be what stops the two attempts that follow.
        shop.player->currentLife = 20.0f;
        shop.run.world().log().Clear();
        shop.Press(c.button);
        if (ammo)
            t.BuyAmmo();
        else
            t.BuyLife();
        EXPECT_EQ(shop.gm->gold, 5000 - max * c.price);
        EXPECT_EQ(shop.player->ammo, ammoBefore);
        EXPECT_EQ(shop.player->currentLife, 20.0f);
        EXPECT_TRUE(shop.run.log().lines().empty()) << shop.run.log().lines().front();
        EXPECT_EQ(shop.Notice(), "");
    }
}

// The hand goes from weapon 1 to weapon 3 for 120 (1000 to 880 gold), then to weapon 2 for 50 (880
// to 830). t and axe belong to the first trader and must not be used once the last Open has
// replaced it.
TEST(Trader, AWeaponSellsOnceAndReplacesTheWeaponInHand) {
    Shop shop;
    Trader& t = shop.Open(1000, true);
    shop.player->GetItem(1, 20.0f);
    shop.gm->GetWeaponState(1, 20.0f, false);
    const game::Items& axe = *t.weapons[2]->GetComponent<game::Items>();

    shop.Press("ShopWeapon3");
    EXPECT_EQ(shop.player->hasItem, axe._itemID);
    EXPECT_EQ(shop.player->PlayerDamage(), axe._damage);
    EXPECT_EQ(shop.gm->hasItemID, axe._itemID);
    EXPECT_EQ(shop.gm->playerDamage, axe._damage);
    EXPECT_EQ(shop.gm->itemIsMelee, axe.isMelee);
    EXPECT_EQ(shop.gm->gold, 880);
    EXPECT_FALSE(shop.run.Get<Button>("ShopWeapon3")->interactable);
    EXPECT_NE(shop.run.Find("ShopWeapon3Bought"), nullptr);
    for (int other : {1, 2, 4, 5}) {
        const std::string n = "ShopWeapon" + std::to_string(other);
        EXPECT_TRUE(shop.run.Get<Button>(n)->interactable) << n;
        EXPECT_EQ(shop.run.Find(n + "Bought"), nullptr) << n;
    }

    // Another weapon in hand, then weapon 3's button again: refused.
    shop.Press("ShopWeapon2");
    ASSERT_EQ(shop.gm->gold, 830);
    // 830 gold would pay for weapon 3 again, so the refusal is due to the earlier sale, and with
    // weapon 2 in hand a second sale would show in hasItem.
    shop.Press("ShopWeapon3");
    shop.run.Seconds(5.0);
    shop.Press("ShopWeapon3");
    EXPECT_EQ(shop.player->hasItem, t.weapons[1]->GetComponent<game::Items>()->_itemID);
    EXPECT_EQ(shop.gm->gold, 830);
    EXPECT_TRUE(shop.run.log().errors().empty()) << shop.run.log().errors().front();

    shop.Open(1000);
    EXPECT_TRUE(shop.run.Get<Button>("ShopWeapon3") == nullptr) << "the panel of a trader nobody touches stays shut";
    EXPECT_TRUE(shop.traderObject->GetComponent<Trader>()->weaponButtons[2]->interactable)
        << "a new trader has every weapon for sale";
}

// 0 and 6 lie next to the valid range, -1 and 1000 far from it. 1000 gold would pay for the
// dearest weapon at 450, so gold is not what stops the purchase, and holding weapon 1 makes a
// cleared hand show too.
TEST(Trader, AWeaponIdOutsideOneToFiveChangesNothing) {
    Shop shop;
    for (int id : {0, 6, -1, 1000}) {
        SCOPED_TRACE(id);
        Trader& t = shop.Open(1000);
        shop.player->GetItem(1, 20.0f);
        shop.gm->GetWeaponState(1, 20.0f, false);
        shop.run.world().log().Clear();
        t.BuyWeapon(id);
        EXPECT_FALSE(t.selectedWeapon) << "nothing was looked up";
        EXPECT_EQ(t._gold, 1000);
        EXPECT_EQ(shop.gm->gold, 1000);
        EXPECT_EQ(shop.player->hasItem, 1);
        EXPECT_EQ(shop.gm->hasItemID, 1);
        EXPECT_EQ(shop.player->PlayerDamage(), 20.0f);
        for (const Ref<Button>& b : t.weaponButtons)
            EXPECT_TRUE(b->interactable);
        for (const ObjectRef& mark : t.weaponTexts)
            EXPECT_FALSE(mark->activeSelf());
        EXPECT_TRUE(shop.run.log().lines().empty()) << shop.run.log().lines().front();
        EXPECT_TRUE(shop.run.log().errors().empty()) << shop.run.log().errors().front();
        EXPECT_EQ(shop.Notice(), "");
    }
}

// Takes the same refusal through the button, whose argument is the id handed to BuyWeapon. Entry 4
// is weapon 5's button; with 6 as its argument it sells nothing and stays interactable.
TEST(Trader, AButtonBoundToAWrongWeaponIdIsPressedWithoutEffect) {
    Shop shop;
    Trader& t = shop.Open(1000, true);
    Button& b = *t.weaponButtons[4];
    b.argument = 6;  // a slip in the level data
    shop.Press(b.gameObject().name());
    EXPECT_EQ(shop.gm->gold, 1000);
    EXPECT_EQ(shop.player->hasItem, 0);
    EXPECT_TRUE(b.interactable);
    EXPECT_TRUE(shop.run.log().errors().empty()) << shop.run.log().errors().front();
}

// The gold tells the two refreshes apart: the trader's copy starts at 10, becomes 40 when the
// crate arrives and 70 when it leaves, each time taking what the run state holds at that moment.
TEST(Trader, AnyContactOpensThePanelAndItsEndClosesItBothRefreshingTheGold) {
    Shop shop;
    Trader& t = shop.Open(10);
    GameObject& stall = *shop.traderObject;
    ASSERT_FALSE(t.canvas->activeSelf()) << "shut until something touches the trader";

    // Not the player: a crate pushed into the stall, which has no tag.
    GameObject& crate = shop.run.world().CreateObject("Crate", /*active=*/false);
    // The crate gets its body, collider and place while inactive and is switched on last, 5 units
    // off, so that it enters the level complete and out of contact.
    crate.AddComponent<Body>().bodyType = "dynamic";
    crate.AddComponent<CircleCollider>().radius = 0.3f;
    crate.SetPosition(stall.position() + Vec3{5, 0, 0});
    crate.SetActive(true);
    shop.run.Steps(1);
    shop.gm->gold = 40;
    EXPECT_EQ(t._gold, 10) << "the copy waits for a contact";
    crate.SetPosition(stall.position());
    shop.run.Steps(1);
    EXPECT_TRUE(t.canvas->activeSelf());
    EXPECT_EQ(t._gold, 40);

    shop.gm->gold = 70;
    crate.SetPosition(stall.position() + Vec3{5, 0, 0});
    shop.run.Steps(1);
    EXPECT_FALSE(t.canvas->activeSelf());
    EXPECT_EQ(t._gold, 70);
}
