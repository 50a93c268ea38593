// The run state: one live instance per run, on an object that survives
// scene loads, found by the tag "GameController" and by the name
// "GameManager". It holds the level counter, the gold and the player's
// carried state (weapon, damage, life, ammunition), raises the level on
// every load of the level scene and hands the carried state to the new
// player, and ends the run.
#pragma once

#include <string>

#include "engine/class_info.h"
#include "engine/world.h"

namespace game {

class PlayerMovement;
class BGMSound;

class GameManager : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<GameManager>& c);

    // Fields in declaration order.
    int level = 0;                             // raised on every load other than the main menu; 1 on a run's first level
    static engine::Ref<GameManager> instance;  // the live run state; never cleared (absent once destroyed)
    int gold = 0;
    int hasItemID = 0;                         // weapon carried to the next level; 0 is none
    bool itemIsMelee = true;                   // while true, no ammunition is placed
    engine::Ref<PlayerMovement> player;        // the current level's player, taken on every load
    float playerDamage = 0.0f;                 // damage of the carried weapon
    float playerLife = 100.0f;                 // kept equal to the player's currentLife
    float chanceWeapon = 0.0f;                 // weapon-spawn chance carried across levels
    int ammo = 0;                              // kept equal to the player's ammo
    bool isGameEnded = false;                  // set when the run ends
    engine::ObjectRef bgm;                     // the music object; no behaviour reads or writes it
    bool isSoundEnded = false;                 // set when the run ends; the music removes itself

    // gold += value (dying enemies).
    void IncreaseGold(int value);
    // The weapon to carry: id, its damage and whether it is a melee weapon.
    void GetWeaponState(int ID, float damage, bool meleeStatus);
    // Get* copy a value from the player into the run state, Set* back.
    void GetPlayerLife();
    void GetPlayerAmmo();
    void SetPlayerLife();
    void SetPlayerAmmo();
    void GetChanceWeapon(float chance);
    // The pause menu's return to the main menu: a fresh run's values, then
    // the object goes (at the end of the frame).
    void ResetAll();
    // The message "EndGame": ends the run and loads the main menu `sec`
    // seconds of game time later (the delayed call "LoadMainMenu").
    void EndGame(float sec);
    // Loads the main menu and destroys the run state.
    void LoadMainMenu();
    // The scene-load hook: on every load but the main menu's, raises the
    // level and hands weapon, life and ammunition to the new player. Runs
    // after the scene's objects exist and before any of them first runs.
    void OnSceneLoaded(const std::string& scene);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::World::ListenerId sceneLoaded_ = 0;
};

}  // namespace game
