// The trader's level data: the shipped template sells weapons that agree
// with the weapon catalogue and the floor pickups, and its panel's buttons
// are bound to the right purchases; a trader template that lacks what the
// shop relies on is refused when the data is read.
#include <algorithm>
#include <functional>

#include "economy/Items.h"
#include "economy/Trader.h"
#include "engine/ui.h"
#include "game/game_classes.h"
#include "levels/SpawnManager.h"
#include "support/game_run.h"
#include "support/world_fixture.h"

using namespace engine;
using game::Items;
using game::Trader;

TEST(TraderData, TheShippedTraderSellsCatalogueWeaponsWithButtonsBoundToThem) {
    testing_support::GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    auto* director = run.FirstWithTag<game::SpawnManager>("SpawnManager");
    ASSERT_NE(director, nullptr);
    // Kept as a pointer so that the buttons' targets can be compared with this very object, not
    // just with one of the same name.
    GameObject* stall = director->trader.get();
    ASSERT_NE(stall, nullptr);
    const Trader* t = stall->GetComponent<Trader>();
    ASSERT_NE(t, nullptr) << "the director's trader slot holds the Trader";

    std::vector<int> ids;
    // Slots count from 1, as the buttons' arguments do, while the vectors count from 0: slot 1
    // reads weapons[0].
    for (int slot = 1; slot <= Trader::kWeaponsForSale; ++slot) {
        SCOPED_TRACE("weapon " + std::to_string(slot));
        const Items& ware = *t->weapons[static_cast<size_t>(slot - 1)]->GetComponent<Items>();
        // These two must be ASSERTs, because the id becomes an index below: an id of 0 would read
        // element -1 of the director's pickups.
        ASSERT_GE(ware._itemID, 1);
        ASSERT_LE(ware._itemID, 6);
        ids.push_back(ware._itemID);
        // The floor pickups stand in weapon-id order.
        const Items& pickup = *director->_items[static_cast<size_t>(ware._itemID - 1)].Get<Items>();
        // Proves that the pickup found by index is the same weapon; without it the melee flags of
        // two different weapons might be compared.
        ASSERT_EQ(pickup._itemID, ware._itemID);
        EXPECT_EQ(ware.isMelee, pickup.isMelee) << "melee as the catalogue has it";
        EXPECT_GT(ware._damage, 0.0f);
        EXPECT_FALSE(t->weapons[static_cast<size_t>(slot - 1)]->activeInHierarchy()) << "kept out of play";

        const Button& b = *t->weaponButtons[static_cast<size_t>(slot - 1)];
        EXPECT_EQ(b.target.get(), stall);
        EXPECT_EQ(b.operation, "BuyWeapon");
        // The argument is the slot, not the weapon id: the third button must carry 3 whatever
        // weapon lies there.
        EXPECT_EQ(b.argument, Arg(slot));
        EXPECT_FALSE(t->weaponTexts[static_cast<size_t>(slot - 1)]->activeSelf());
    }
    // adjacent_find sees only neighbours, so equal ids must first be brought together: 5, 2, 6, 2,
    // 3 becomes 2, 2, 3, 5, 6 and the double 2 is found.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "five different weapons";

    EXPECT_EQ(t->ammoButton->operation, "BuyAmmo");
    EXPECT_EQ(t->lifeButton->operation, "BuyLife");
    EXPECT_EQ(t->ammoButton->target.get(), stall);
    EXPECT_EQ(t->lifeButton->target.get(), stall);
    // The text written in the level data must already agree with the stock beside it: a maximum of
    // 3 needs 3/3.
    EXPECT_EQ(t->ammoText->text, std::to_string(t->_maxAmmoStock) + "/" + std::to_string(t->_maxAmmoStock));
    EXPECT_EQ(t->lifeText->text, std::to_string(t->_maxLifeStock) + "/" + std::to_string(t->_maxLifeStock));
    // A stock of 0 with the text 0/0 would pass the comparison above, so it is ruled out
    // separately.
    EXPECT_GT(t->_maxAmmoStock, 0);
    EXPECT_GT(t->_maxLifeStock, 0);
    // activeSelf asks for the notice's own switch; being hidden through a parent would not be
    // enough.
    EXPECT_FALSE(t->ammoOutText->activeSelf());
    EXPECT_FALSE(t->lifeOutText->activeSelf());
    EXPECT_FALSE(t->canvas->activeSelf());
}

namespace {

// A trader template with its whole panel, five weapons for sale and its
// refusal notice; `change` edits the template before it is read.
std::string SmallTrader(const std::function<void(Json& stall, Json& trader)>& change = {}) {
    Json panel = Json::parse(R"([
        {"name": "Ammo", "components": [{"type": "Button", "target": ".", "operation": "BuyAmmo"}]},
        {"name": "Life", "components": [{"type": "Button", "target": ".", "operation": "BuyLife"}]},
        {"name": "AmmoOut"}, {"name": "LifeOut"},
        {"name": "AmmoText", "components": [{"type": "Text", "text": "2/2"}]},
        {"name": "LifeText", "components": [{"type": "Text", "text": "2/2"}]}])");
    // W1 and W2 repeat because five entries are needed here, not five different weapons. The two
    // empty lists are filled in the loop below.
    Json trader = Json::parse(R"({"type": "Trader", "canvas": "Panel", "weapons": ["W1", "W2", "W1", "W2", "W1"],
        "_maxAmmoStock": 2, "_maxLifeStock": 2, "ammoButton": "Panel/Ammo", "lifeButton": "Panel/Life",
        "ammoOutText": "Panel/AmmoOut", "lifeOutText": "Panel/LifeOut", "ammoText": "Panel/AmmoText",
        "lifeText": "Panel/LifeText", "weaponButtons": [], "weaponTexts": []})");
    // One pass makes a button, its mark and the paths to both, so they stay in step: i = 3 gives
    // B3 with argument 3, M3, Panel/B3 and Panel/M3.
    for (int i = 1; i <= 5; ++i) {
        std::string n = std::to_string(i);
        // A braced list of name and value pairs becomes an object, so Json::array spells out that
        // components is a list holding one object.
        panel.push_back(
            {{"name", "B" + n},
             {"components",
              Json::array({{{"type", "Button"}, {"target", "."}, {"operation", "BuyWeapon"}, {"argument", i}}})}});
        panel.push_back({{"name", "M" + n}});
        trader["weaponButtons"].push_back("Panel/B" + n);
        trader["weaponTexts"].push_back("Panel/M" + n);
    }
    // Plain has no Items and is there for the row that puts it up for sale. Notice is the text
    // that the refusal component names.
    Json stall = Json::parse(R"({"name": "Stall", "components": [], "children": [
        {"name": "W1", "components": [{"type": "Items", "_itemID": 1}]},
        {"name": "W2", "components": [{"type": "Items", "_itemID": 2, "isMelee": true}]},
        {"name": "Plain"},
        {"name": "Notice", "components": [{"type": "Text"}]}]})");
    // Added after the loop, since push_back stores the panel as it is at that moment. It starts
    // inactive, like the shipped one.
    stall["children"].push_back({{"name", "Panel"}, {"active", false}, {"children", panel}});
    stall["components"].push_back(Json::parse(R"({"type": "NotEnoughGoldText", "GoldText": "Notice", "anim": "n"})"));
    // The trader is still apart from the stall here, so a change can empty the stall's components
    // and lose just the refusal notice. The default argument is an empty function, and calling
    // that would throw, hence the test.
    if (change) change(stall, trader);
    // Stores a copy, so edits to the trader have to be finished before this.
    stall["components"].push_back(trader);
    return Json({{"templates", Json::array({stall})}}).dump();
}

}  // namespace

TEST(TraderData, ATraderWithoutWhatTheShopReliesOnIsRefusedAtLoad) {
    struct Case {
        const char* what;
        std::string templates;
        std::string problem;  // "" loads
    };
    // The first row shows that the unedited template loads, so a refusal in the others comes from
    // their one edit. Elements count from 0: replacing weapons[2] must be reported as element 2.
    // The texts are built with the table, before any world exists.
    const Case cases[] = {
        {"five weapons and the whole panel", SmallTrader(), ""},
        {"four weapons", SmallTrader([](Json&, Json& t) { t["weapons"].erase(4); }),
         "weapons: needs exactly 5 entries"},
        {"six weapons", SmallTrader([](Json&, Json& t) { t["weapons"].push_back("W2"); }),
         "weapons: needs exactly 5 entries"},
        {"a weapon without its values", SmallTrader([](Json&, Json& t) { t["weapons"][2] = "Plain"; }),
         "weapons: element 2 carries no Items"},
        {"four weapon buttons", SmallTrader([](Json&, Json& t) { t["weaponButtons"].erase(0); }),
         "weaponButtons: needs exactly 5 entries"},
        {"no bought marks", SmallTrader([](Json&, Json& t) { t["weaponTexts"] = Json::array(); }),
         "weaponTexts: needs exactly 5 entries"},
        {"no panel", SmallTrader([](Json&, Json& t) { t.erase("canvas"); }), "canvas: needs the shop panel"},
        {"no refusal notice", SmallTrader([](Json& stall, Json&) { stall["components"] = Json::array(); }),
         "needs a NotEnoughGoldText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, so that nothing loaded by an earlier row is left in it.
        World w;
        game::RegisterGameClasses();
        testing_support::DataFiles f;
        // Supplies the clip n that the refusal notice names as its animation.
        f.animations = {R"({"clips": [{"name": "n", "length": 1}]})"};
        f.templates = {c.templates};
        std::string problem = testing_support::Load(w, f);
        // An empty expectation demands a load without any problem; otherwise the expected words
        // need only occur in the message.
        if (c.problem.empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}
