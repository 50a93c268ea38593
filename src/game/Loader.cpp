// The Loader: the run state is made once per run, by the first level scene.
#include "game/Loader.h"

#include "game/GameManager.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

void Loader::Describe(ClassBuilder<Loader>& c) {
    c.Name("Loader");
    c.Field("gameManager", &Loader::gameManager);
    c.Check([](const Loader& l) -> std::string {
        const GameObject* t = l.gameManager.get();
        if (!t) return "gameManager: needs the run-state template";
        if (!t->GetComponent<GameManager>()) return "gameManager: the template carries no GameManager";
        if (t->name() != kNameGameManager || !t->CompareTag(kTagGameController))
            return "gameManager: the template must be named \"GameManager\" and tagged \"GameController\"";
        return "";
    });
}

void Loader::Awake() {
    if (!GameManager::instance) Instantiate(gameManager.object);
}

}  // namespace game
