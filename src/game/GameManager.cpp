// The run state: created once per run by the level scene's Loader, kept
// alive across every reload of the level scene, and destroyed when the run
// returns to the main menu.
#include "game/GameManager.h"

#include "engine/log.h"
#include "game/scene_contract.h"
#include "player/PlayerMovement.h"

namespace game {

using namespace engine;

Ref<GameManager> GameManager::instance;

void GameManager::Describe(ClassBuilder<GameManager>& c) {
    c.Name("GameManager");
    c.Field("level", &GameManager::level);
    c.Field("gold", &GameManager::gold);
    c.Field("hasItemID", &GameManager::hasItemID);
    c.Field("itemIsMelee", &GameManager::itemIsMelee);
    c.Field("player", &GameManager::player);
    c.Field("playerDamage", &GameManager::playerDamage);
    c.Field("playerLife", &GameManager::playerLife);
    c.Field("chanceWeapon", &GameManager::chanceWeapon);
    c.Field("ammo", &GameManager::ammo);
    c.Field("isGameEnded", &GameManager::isGameEnded);
    c.Field("bgm", &GameManager::bgm);
    c.Field("isSoundEnded", &GameManager::isSoundEnded);
    c.Operation("IncreaseGold", &GameManager::IncreaseGold);
    c.Operation("GetPlayerLife", &GameManager::GetPlayerLife);
    c.Operation("GetPlayerAmmo", &GameManager::GetPlayerAmmo);
    c.Operation("SetPlayerLife", &GameManager::SetPlayerLife);
    c.Operation("SetPlayerAmmo", &GameManager::SetPlayerAmmo);
    c.Operation("GetChanceWeapon", &GameManager::GetChanceWeapon);
    c.Operation("ResetAll", &GameManager::ResetAll);
    c.Operation(kMsgEndGame, &GameManager::EndGame);
    c.Operation(kCallLoadMainMenu, &GameManager::LoadMainMenu);
}

void GameManager::Awake() {
    if (!instance) {
        instance = Ref<GameManager>(this);
        log().Line("before scene Loaded");
    } else if (instance.get() != this) {
        // A second run state (one placed in a scene, say) goes at the end of
        // this frame. Until then it gives up the name and tag by which the
        // others look for the run state, so that nobody takes it for the
        // live one.
        gameObject().SetName(gameObject().name() + " (second copy)");
        gameObject().SetTag("Untagged");
        Destroy(&gameObject());
    }
    world().DontDestroyOnLoad(gameObject());
}

void GameManager::OnEnable() {
    sceneLoaded_ = world().AddSceneLoadedListener(gameObject().id(),
                                                  [this](const std::string& scene) { OnSceneLoaded(scene); });
    if (instance.get() != this) log().Line("OnEnable");
    log().Line("WTH");
}

void GameManager::OnDisable() {
    log().Line("On Disable");
    world().RemoveSceneLoadedListener(sceneLoaded_);
    sceneLoaded_ = 0;
}

void GameManager::OnSceneLoaded(const std::string& scene) {
    if (scene == kSceneMainMenu) return;
    // A second run state about to go must not hand its own fresh values to
    // the player over the live run's.
    if (instance.get() != this) return;
    player = Ref<PlayerMovement>(FindWithTag(kTagPlayer)->GetComponent<PlayerMovement>());
    level += 1;
    log().Line("Level increased: " + std::to_string(level) + " " + gameObject().name() + " " +
               FormatFloat(static_cast<float>(time())));
    player->GetItem(hasItemID, playerDamage);
    player->currentLife = playerLife;
    player->ammo = ammo;
}

void GameManager::IncreaseGold(int value) { gold += value; }

void GameManager::GetWeaponState(int ID, float damage, bool meleeStatus) {
    hasItemID = ID;
    itemIsMelee = meleeStatus;
    playerDamage = damage;
}

void GameManager::GetPlayerLife() { playerLife = player->currentLife; }
void GameManager::GetPlayerAmmo() { ammo = player->ammo; }
void GameManager::SetPlayerLife() { player->currentLife = playerLife; }
void GameManager::SetPlayerAmmo() { player->ammo = ammo; }
void GameManager::GetChanceWeapon(float chance) { chanceWeapon = chance; }

void GameManager::ResetAll() {
    level = 0;
    gold = 0;
    ammo = 0;
    hasItemID = 0;
    itemIsMelee = false;
    playerDamage = 0.0f;
    playerLife = 100.0f;
    Destroy(&gameObject());
}

void GameManager::EndGame(float sec) {
    isSoundEnded = true;
    isGameEnded = true;
    Invoke(kCallLoadMainMenu, sec);
}

void GameManager::LoadMainMenu() {
    isSoundEnded = true;
    isGameEnded = true;
    world().LoadScene(kSceneMainMenu);
    Destroy(&gameObject());
}

}  // namespace game
