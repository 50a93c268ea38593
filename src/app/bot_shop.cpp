// The autopilot's shopping (see bot_shop.h).
#include "app/bot_shop.h"

#include "economy/Items.h"
#include "economy/Trader.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"

namespace app {

namespace {

constexpr float kLowLife = 50.0f;  // below this, life comes first
constexpr int kFewRounds = 45;     // below this, a ranged weapon wants rounds
constexpr int kRoundsPerBox = game::Trader::kAmmoPerPurchase;
constexpr float kClearlyBetter = 1.15f;  // a new weapon must hit this much harder
constexpr uint64_t kStepsBetweenPresses = 20;

// The extra one means that gold equal to the price is not enough.
bool CanPayAmmo(const ShopView& v, int gold) { return v.ammoStock > 0 && gold >= game::Trader::kAmmoPrice + 1; }

}  // namespace

bool IsRangedWeapon(int weaponId) { return weaponId == 1 || weaponId == 4 || weaponId == 6; }

// Damage 30 gives 100 for weapon 1 (30 / 0.3) and 120 for weapon 4 (30 * 3 / 0.75).
float WeaponWorth(int weaponId, float damage) {
    switch (weaponId) {
        case 1:
            return damage / 0.3f;
        case 2:
        case 3:
        case 5:
            return damage / 0.5f;
        case 4:
            return damage * 3.0f / 0.75f;
        case 6:
            return damage / 0.125f;
        default:
            return 0.0f;
    }
}

// Looks at one purchase only, from the view alone. The caller builds a fresh view for the next
// press, so gold and stocks spent meanwhile are taken into account then.
ShopChoice ChooseShopPurchase(const ShopView& v) {
    if (v.life < kLowLife && v.lifeStock > 0 && v.gold >= game::Trader::kLifePrice + 1) return {ShopBuy::Life, 0};

    const float current = WeaponWorth(v.weaponId, v.weaponDamage);
    int best = 0;
    float bestWorth = 0.0f;
    for (size_t i = 0; i < v.weapons.size(); ++i) {
        const ShopWeapon& w = v.weapons[i];
        // A weapon may cost exactly the gold at hand, unlike ammunition and life.
        if (!w.forSale || w.price > v.gold) continue;
        const float worth = WeaponWorth(w.weaponId, w.damage);
        // If the weapon in hand is worth 100, a new one must exceed 115. With empty hands the
        // first test lets through whatever has a positive worth; unknown ids are worth 0 and drop
        // out.
        if (worth <= current * kClearlyBetter || worth <= 0.0f) continue;
        // A gun is worth buying only with rounds to fire.
        if (IsRangedWeapon(w.weaponId) && v.ammo < kRoundsPerBox && !CanPayAmmo(v, v.gold - w.price)) continue;
        // best holds a slot counted from 1, with 0 for none yet, so its entry is at best - 1.
        // Equal worth goes to the cheaper weapon.
        if (best == 0 || worth > bestWorth || (worth == bestWorth && w.price < v.weapons[best - 1].price)) {
            best = static_cast<int>(i) + 1;
            bestWorth = worth;
        }
    }
    if (best != 0) return {ShopBuy::Weapon, best};

    if (IsRangedWeapon(v.weaponId) && v.ammo < kFewRounds && CanPayAmmo(v, v.gold)) return {ShopBuy::Ammo, 0};
    return {};
}

bool BotShopper::Feed(engine::World& world, engine::Input& input, uint64_t frame) {
    // While an enemy is left, the caller keeps the input and fights.
    if (!world.FindAllWithTag(game::kTagEnemy).empty()) return false;
    game::Trader* trader = nullptr;
    for (engine::GameObject* o : world.LiveObjects())
        if (o->activeInHierarchy())
            if ((trader = o->GetComponent<game::Trader>())) break;
    engine::GameObject* player = world.FindWithTag(game::kTagPlayer);
    auto* pm = player ? player->GetComponent<game::PlayerMovement>() : nullptr;
    if (!trader || !pm || !trader->canvas) return false;

    if (!trader->canvas->activeSelf()) {
        // Walk to the stall; its panel opens on the touch.
        engine::Vec3 d = engine::Normalized(trader->gameObject().position() - player->position());
        input.SetAxis(game::kAxisHorizontal, d.x);
        input.SetAxis(game::kAxisVertical, d.y);
        return true;
    }
    // Still claims the step while waiting, so the bot does not walk away from the open panel.
    // After a press at frame 100 the next can come at 120.
    if (frame - lastPress_ < kStepsBetweenPresses) return true;

    ShopView v;
    v.gold = trader->_gold;
    v.ammoStock = trader->ammoStock;
    v.lifeStock = trader->lifeStock;
    v.life = pm->currentLife;
    v.weaponId = pm->hasItem;
    v.weaponDamage = pm->PlayerDamage();
    v.ammo = pm->ammo;
    // Stops at the shorter list, so each slot has both a ware and a button entry, though either
    // may be null.
    for (size_t i = 0; i < trader->weapons.size() && i < trader->weaponButtons.size(); ++i) {
        const game::Items* ware = trader->weapons[i] ? trader->weapons[i]->GetComponent<game::Items>() : nullptr;
        const engine::Button* button = trader->weaponButtons[i].get();
        if (!ware || !button) {
            v.weapons.push_back({0, 0.0f, 0, false});  // keeps the slots in place
            continue;
        }
        // The index counts from 0, WeaponPrice takes the slot from 1.
        v.weapons.push_back(
            {ware->_itemID, ware->_damage, game::Trader::WeaponPrice(static_cast<int>(i) + 1), button->interactable});
    }
    ShopChoice choice = ChooseShopPurchase(v);
    const engine::Button* press = nullptr;
    if (choice.buy == ShopBuy::Ammo) press = trader->ammoButton.get();
    if (choice.buy == ShopBuy::Life) press = trader->lifeButton.get();
    if (choice.buy == ShopBuy::Weapon) press = trader->weaponButtons[static_cast<size_t>(choice.slot - 1)].get();
    // press stays null when nothing is worth buying, and lastPress_ then keeps its value, so the
    // choice is made again on the next step.
    if (press) {
        input.Click(press->gameObject().name());
        lastPress_ = frame;
    }
    // The step is claimed even without a purchase: the player stands still, since Bot::Feed has
    // already zeroed the axes.
    return true;
}

}  // namespace app
