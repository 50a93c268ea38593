// The trader who stands where the boss fell until the next level loads.
// Touching the stall opens its shop panel, which sells ammunition, life and
// five weapons for the run's gold. Prices are checked against the trader's
// own copy of the gold, refreshed whenever a contact begins or ends; every
// purchase changes the player and the run state at once. Ammunition and
// life come in limited stocks, each weapon sells once, and a refused
// purchase shows a timed notice (the NotEnoughGoldText on the trader's own
// object).
#pragma once

#include <vector>

#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace game {

class Items;
class GameManager;

class Trader : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Trader>& c);

    // Prices in gold. Ammunition and life need one gold more than their
    // price; a weapon needs exactly its price.
    static constexpr int kAmmoPrice = 50;
    static constexpr int kLifePrice = 75;
    static constexpr int kWeaponsForSale = 5;
    static constexpr int kWeaponPrices[kWeaponsForSale] = {100, 50, 120, 250, 450};  // weapon 1 to 5
    static constexpr int kAmmoPerPurchase = 15;
    static constexpr float kLifePerPurchase = 10.0f;
    static constexpr float kFullLife = 100.0f;

    // The price of weapon `id` (1 to 5), or 0 for any other id.
    static int WeaponPrice(int id);

    // Fields in declaration order, each declared once for the level data and the dump;
    // "level data" marks what the level's author sets.
    FIELDS_OF(Trader);
    DECLARE_FIELD(engine::ObjectRef, GameManager);  // the run-state object, found by the tag "GameController"
    DECLARE_FIELD(engine::ObjectRef, player);       // the player, found by the tag "Player"
    DECLARE_FIELD(int, _gold) = 0;                  // the trader's copy of the run's gold; prices are compared with it
    DECLARE_FIELD(engine::ObjectRef, canvas);  // level data: the shop panel, shut until something touches the trader
    DECLARE_FIELD(std::vector<engine::ObjectRef>, weapons);  // level data: 5 weapons for sale (Items), id at id - 1
    DECLARE_FIELD(engine::Ref<Items>, selectedWeapon);       // the weapon looked up last
    DECLARE_FIELD(int, ammoStock) = 0;                       // ammunition purchases left
    DECLARE_FIELD(int, lifeStock) = 0;                       // life purchases left
    DECLARE_FIELD(int, _maxAmmoStock) = 0;                   // level data: ammunition stock of a new trader
    DECLARE_FIELD(int, _maxLifeStock) = 0;                   // level data: life stock of a new trader
    DECLARE_FIELD(engine::Ref<engine::Button>, ammoButton);  // level data
    DECLARE_FIELD(engine::Ref<engine::Button>, lifeButton);  // level data
    DECLARE_FIELD(engine::ObjectRef, ammoOutText);  // level data: sold-out mark, shown when the ammunition runs out
    DECLARE_FIELD(engine::ObjectRef, lifeOutText);  // level data: sold-out mark, shown when the life runs out
    DECLARE_FIELD(engine::Ref<engine::Text>, ammoText);  // level data: ammunition stock counter ("2/3")
    DECLARE_FIELD(engine::Ref<engine::Text>, lifeText);  // level data: life stock counter
    DECLARE_FIELD(std::vector<engine::Ref<engine::Button>>, weaponButtons);  // level data: one per weapon, at id - 1
    DECLARE_FIELD(std::vector<engine::ObjectRef>, weaponTexts);  // level data: one bought mark per weapon, at id - 1

    // The shop's buttons. Ammunition: +15 rounds for 50 gold.
    void BuyAmmo();
    // +10 life, at most 100, for 75 gold; refused with a notice at full life.
    void BuyLife();
    // Weapon `id` (1 to 5) in hand for its price, once per trader. Any other
    // id (a button bound wrongly) does nothing.
    void BuyWeapon(int id);

    void Start() override;
    // Any contact opens the panel and a contact's end closes it; both
    // refresh the trader's gold.
    void OnTriggerEnter(const engine::Contact& other) override;
    void OnTriggerExit(const engine::Contact& other) override;

private:
    // selectedWeapon = the Items of weapon `id` (1 to 5).
    void GetWeaponProperty(int id);
    // The log line and the timed two-line notice of a purchase refused for gold.
    void RefuseForGold();
    void ShowNotice(std::string text);
    // The end of a purchase from a stock: one fewer left, the price paid by
    // both copies of the gold, the counter shown, and at 0 the button shut
    // and the sold-out mark shown.
    void SellFromStock(int& stock, int maxStock, int price, engine::Text& counter, engine::Button& button,
                       engine::GameObject& soldOut);
    game::GameManager& RunState() const;
};

}  // namespace game
