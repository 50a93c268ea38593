// The game's side of start-up: every folder's behaviours registered, and
// the development option that starts a run at a later level.
#include "game/game_classes.h"

#include "engine/class_info.h"
#include "engine/world.h"
#include "game/GameManager.h"
#include "game/Loader.h"
#include "game/player_prefs.h"

namespace game {

void RegisterGameClasses() {
    RegisterFlowClasses();
    RegisterPlayerClasses();
    RegisterLevelClasses();
    RegisterEnemyClasses();
    RegisterBossClasses();
    RegisterEconomyClasses();
    RegisterAdClasses();
    DeclarePlayerPrefs();
}

namespace {

// Every Loader of the scenes' descriptions, with their children.
void CollectLoaders(const engine::GameObject& o, std::vector<Loader*>& out) {
    if (Loader* l = o.GetComponent<Loader>()) out.push_back(l);
    for (const engine::GameObject* child : o.children()) CollectLoaders(*child, out);
}

}  // namespace

std::string ApplyStartLevel(engine::World& world, int level) {
    std::vector<Loader*> loaders;
    for (const engine::Scene& scene : world.scenes())
        for (const engine::GameObject* root : scene.roots) CollectLoaders(*root, loaders);
    if (loaders.empty()) return "--start-level: this data has no run state (no Loader in any scene)";
    // The run state raises its counter on the first load of the level
    // scene, so the template starts one below.
    for (Loader* l : loaders) {
        GameManager* runState = l->gameManager.get() ? l->gameManager.Get<GameManager>() : nullptr;
        if (!runState) return "--start-level: the Loader's run-state template carries no GameManager";
        runState->level = level - 1;
    }
    return "";
}

}  // namespace game
