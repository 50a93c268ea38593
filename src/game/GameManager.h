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
    int level = 0;
    static engine::Ref<GameManager> instance;  // the live run state; never cleared
    int gold = 0;
    int hasItemID = 0;
    bool itemIsMelee = true;
    engine::Ref<PlayerMovement> player;
    float playerDamage = 0.0f;
    float playerLife = 100.0f;
    float chanceWeapon = 0.0f;
    int ammo = 0;
    bool isGameEnded = false;
    engine::ObjectRef bgm;  // the music object; no behaviour reads or writes it
    bool isSoundEnded = false;

    void IncreaseGold(int value);
    void GetWeaponState(int ID, float damage, bool meleeStatus);
    void GetPlayerLife();
    void GetPlayerAmmo();
    void SetPlayerLife();
    void SetPlayerAmmo();
    void GetChanceWeapon(float chance);
    void ResetAll();
    void EndGame(float sec);
    void LoadMainMenu();
    void OnSceneLoaded(const std::string& scene);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::World::ListenerId sceneLoaded_ = 0;
};

}  // namespace game
