// The trader and its shop.
#include "economy/Trader.h"

#include <string>

#include "economy/Items.h"
#include "economy/NotEnoughGoldText.h"
#include "engine/log.h"
#include "game/GameManager.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"

namespace game {

using namespace engine;

namespace {

// "2/3": two purchases left of three.
std::string StockText(int stock, int maxStock) { return std::to_string(stock) + "/" + std::to_string(maxStock); }

// "weapons", "weaponButtons" and "weaponTexts" hold one entry per weapon for sale.
template <class T>
std::string NeedsOnePerWeapon(const char* field, const std::vector<T>& list) {
    // The purchase code indexes these lists with id - 1 for ids 1 to 5 and tests no bounds there,
    // so a shorter list must be caught here.
    if (list.size() != static_cast<size_t>(Trader::kWeaponsForSale))
        return std::string(field) + ": needs exactly 5 entries, one per weapon for sale (weapon id at id - 1)";
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]) return std::string(field) + ": element " + std::to_string(i) + " names nothing";
    return "";
}

}  // namespace

// Id 1 reads entry 0 (100 gold) and id 5 entry 4 (450 gold). Ids such as 0 or 6 never reach the
// table; their 0 means "not for sale", not "free".
int Trader::WeaponPrice(int id) { return id >= 1 && id <= kWeaponsForSale ? kWeaponPrices[id - 1] : 0; }

void Trader::Describe(ClassBuilder<Trader>& c) {
    c.Name("Trader");  // and the fields declared in the header
    c.Operation("BuyAmmo", &Trader::BuyAmmo);
    c.Operation("BuyLife", &Trader::BuyLife);
    c.Operation("BuyWeapon", &Trader::BuyWeapon);
    c.Check([](const Trader& t) -> std::string {
        if (!t.canvas) return "canvas: needs the shop panel's object";
        if (!t.ammoButton || !t.lifeButton) return "ammoButton, lifeButton: need the shop's two supply buttons";
        if (!t.ammoOutText || !t.lifeOutText) return "ammoOutText, lifeOutText: need the two sold-out marks";
        if (!t.ammoText || !t.lifeText) return "ammoText, lifeText: need the two stock counters";
        if (std::string p = NeedsOnePerWeapon("weapons", t.weapons); !p.empty()) return p;
        // Must follow the test above: each element is dereferenced here, so empty ones have to be
        // ruled out first.
        for (size_t i = 0; i < t.weapons.size(); ++i)
            if (!t.weapons[i]->GetComponent<Items>())
                return "weapons: element " + std::to_string(i) +
                       " carries no Items (the weapon's id, damage and melee flag)";
        if (std::string p = NeedsOnePerWeapon("weaponButtons", t.weaponButtons); !p.empty()) return p;
        if (std::string p = NeedsOnePerWeapon("weaponTexts", t.weaponTexts); !p.empty()) return p;
        // ShowNotice looks this component up on each refusal and uses it without a test.
        if (!t.gameObject().GetComponent<NotEnoughGoldText>())
            return "the trader's object needs a NotEnoughGoldText for its refusals";
        return "";
    });
}

void Trader::Start() {
    // Has to come before the gold is read, since RunState() goes through this field.
    GameManager = FindWithTag(kTagGameController);
    player = FindWithTag(kTagPlayer);
    _gold = RunState().gold;
    ammoStock = _maxAmmoStock;
    lifeStock = _maxLifeStock;
}

void Trader::OnTriggerEnter(const Contact&) {
    canvas->SetActive(true);
    // Purchases compare prices with _gold, not with the run state, so gold earned since the last
    // contact counts from here on.
    _gold = RunState().gold;
}

void Trader::OnTriggerExit(const Contact&) {
    _gold = RunState().gold;
    canvas->SetActive(false);
}

// The field GameManager hides the class of the same name inside Trader, hence the qualified type.
// The component is looked up afresh on each call and dereferenced untested, so the field must
// already name an object that carries one.
game::GameManager& Trader::RunState() const {
    Ref<game::GameManager> runState(GameManager->GetComponent<game::GameManager>());
    return *runState;
}

void Trader::ShowNotice(std::string text) {
    Ref<NotEnoughGoldText> notice(gameObject().GetComponent<NotEnoughGoldText>());
    notice->SetGoldText(std::move(text));
    notice->StartText();
}

void Trader::RefuseForGold() {
    log().Line("You do not have enough gold!");
    ShowNotice("YOU DON'T HAVE ENOUGH\nGOLD!!!");
}

// Tests neither gold nor stock: the callers do that first. `stock` is a reference, so the count
// falls in ammoStock or lifeStock itself. Selling ammunition from a stock of 3 with 200 gold
// leaves 2, both gold copies at 150 and the counter at "2/3".
void Trader::SellFromStock(int& stock, int maxStock, int price, Text& counter, Button& button, GameObject& soldOut) {
    stock -= 1;
    // Both copies fall together. Without this line a second purchase during the same contact would
    // be checked against gold already spent.
    _gold -= price;
    RunState().gold -= price;
    counter.text = StockText(stock, maxStock);
    if (stock <= 0) {
        button.interactable = false;
        soldOut.SetActive(true);
    }
}

void Trader::BuyAmmo() {
    if (ammoStock <= 0) return;
    // Exactly 50 gold is refused, as 50 < 51; with 51 the sale goes through and leaves 1.
    if (_gold < kAmmoPrice + 1) {
        RefuseForGold();
        return;
    }
    Ref<PlayerMovement> buyer(player->GetComponent<PlayerMovement>());
    buyer->ammo += kAmmoPerPurchase;
    RunState().GetPlayerAmmo();
    SellFromStock(ammoStock, _maxAmmoStock, kAmmoPrice, *ammoText, *ammoButton, *ammoOutText);
}

void Trader::BuyLife() {
    Ref<PlayerMovement> buyer(player->GetComponent<PlayerMovement>());
    // Tested ahead of stock and gold, so a player at full life gets this notice even when the shop
    // is sold out or the gold is short.
    if (buyer->currentLife >= kFullLife) {
        ShowNotice("FULL LIFE ! CANNOT BUY MORE LIFE!");
        log().Line("Life Full!Can't buy");
        return;
    }
    if (lifeStock <= 0) return;
    if (_gold < kLifePrice + 1) {
        RefuseForGold();
        return;
    }
    buyer->currentLife += kLifePerPurchase;
    // From 95 life the purchase gives 105, cut to 100 here; the price stays the full 75.
    if (buyer->currentLife > kFullLife) buyer->currentLife = kFullLife;
    RunState().GetPlayerLife();
    SellFromStock(lifeStock, _maxLifeStock, kLifePrice, *lifeText, *lifeButton, *lifeOutText);
}

void Trader::GetWeaponProperty(int id) {
    // The index is not checked, so `id` must already lie within 1 to 5; BuyWeapon sees to that.
    selectedWeapon = Ref<Items>(weapons[static_cast<size_t>(id - 1)]->GetComponent<Items>());
}

void Trader::BuyWeapon(int id) {
    // The id is tested before the lookup: a button bound to an id outside
    // 1 to 5 would otherwise read past the five weapons for sale.
    if (id < 1 || id > kWeaponsForSale) return;
    GetWeaponProperty(id);
    const int price = WeaponPrice(id);
    // No extra gold is asked for here, unlike for the supplies: 100 gold buys weapon 1 and leaves
    // 0.
    if (_gold < price) {
        RefuseForGold();
        return;
    }
    // Price, button and mark follow `id`, but the weapon handed over follows the Items' own
    // _itemID and _damage. The two agree only if the level data keeps each weapon at its id - 1.
    const Items& ware = *selectedWeapon;
    Ref<PlayerMovement> buyer(player->GetComponent<PlayerMovement>());
    buyer->GetItem(ware._itemID, ware._damage);
    RunState().gold -= price;
    RunState().GetWeaponState(ware._itemID, ware._damage, ware.isMelee);
    _gold -= price;
    // No separate flag records the sale: the shut button is what limits a weapon to one purchase.
    weaponButtons[static_cast<size_t>(id - 1)]->interactable = false;
    weaponTexts[static_cast<size_t>(id - 1)]->SetActive(true);
}

}  // namespace game
