// A weapon pickup on the arena floor (tag "Item"): hands its weapon to the
// player and records it in the run state. A player without a weapon takes
// it on touching it; an armed player presses "Change" while standing on
// it. The weapon in hand before is replaced, not dropped.
#pragma once

#include "engine/class_info.h"
#include "engine/physics.h"

namespace game {

class GameManager;
class PlayerMovement;

class Items : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Items>& c);

    // Fields in declaration order; "level data" marks what the level's author sets.
    int _itemID = 0;         // level data: weapon id (1 pistol, 2, 3, 5 melee, 4 shotgun, 6 rifle)
    float _damage = 0.0f;    // level data: damage per hit of this weapon
    int itemTier = 1;        // level data: the weapon's tier (1 or 2)
    bool isMelee = false;    // level data: true for a melee weapon
    engine::Ref<GameManager> gameManager;  // the run state, found by the tag "GameController" when first run
    engine::Ref<PlayerMovement> _player;   // the player who touched the pickup last
    bool isPickable = false;               // true while the player stands on it

    void Start() override;
    // "Change" pressed in this frame while the player stands on it takes the weapon.
    void Update() override;
    void OnTriggerEnter(const engine::Contact& other) override;
    void OnTriggerExit(const engine::Contact& other) override;

private:
    // Takes the weapon if "Change" went down in this frame.
    void PickUp();
    void TakeWeapon();

    bool taken_ = false;  // handed over already: the pickup goes at the end of the frame
};

}  // namespace game
