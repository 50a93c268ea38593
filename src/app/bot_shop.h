// The autopilot at the trader: after a boss level it walks to the stall and,
// while the shop panel is open, presses the panel's buttons as a thumb
// would (by the button's name, through the UI), one purchase at a time.
// What to buy is a small choice made only from what a player sees: the
// gold, the life, the weapon in hand and its rounds, the stocks and the
// weapons still for sale.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input.h"
#include "engine/world.h"

namespace app {

// One weapon of the shop, in slot order (slot 1 first).
struct ShopWeapon {
    int weaponId = 0;     // the catalogue's id of the weapon for sale
    float damage = 0.0f;  // per hit
    int price = 0;        // gold
    bool forSale = true;  // its button still accepts presses
};

// What the bot sees at an open shop.
struct ShopView {
    int gold = 0;         // the trader's copy of the run's gold
    int ammoStock = 0;    // ammunition purchases left
    int lifeStock = 0;    // life purchases left
    float life = 100.0f;  // the player's
    int weaponId = 0;     // weapon in hand (0: none)
    float weaponDamage = 0.0f;
    int ammo = 0;  // rounds carried
    std::vector<ShopWeapon> weapons;
};

enum class ShopBuy { Nothing, Ammo, Life, Weapon };

struct ShopChoice {
    ShopBuy buy = ShopBuy::Nothing;
    int slot = 0;  // for ShopBuy::Weapon: 1 to the number of weapons
};

// The next purchase: life when it runs low; else a clearly better weapon
// that it can afford (a ranged one only with rounds to fire, carried or
// still affordable); else rounds while a ranged weapon is in hand and they
// run short; else nothing. Prices as the shop has them: ammunition and
// life need one gold more than their price.
ShopChoice ChooseShopPurchase(const ShopView& view);

// How hard a weapon hits over time: damage per second at the weapons'
// usual rates (pistol every 0.3 s, melee every 0.5 s, the shotgun's three
// pellets every 0.75 s, the rifle every 0.125 s); 0 for no weapon.
float WeaponWorth(int weaponId, float damage);

bool IsRangedWeapon(int weaponId);

// Drives the player at a trader, if one stands and no monster is left.
// Returns whether it took the input for this step.
class BotShopper {
public:
    bool Feed(engine::World& world, engine::Input& input, uint64_t frame);

private:
    uint64_t lastPress_ = 0;
};

}  // namespace app
