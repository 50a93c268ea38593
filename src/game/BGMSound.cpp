// The music that plays on across the levels of a run.
#include "game/BGMSound.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/GameManager.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

Ref<BGMSound> BGMSound::instance;

void BGMSound::Describe(ClassBuilder<BGMSound>& c) {
    c.Name("BGMSound");
    c.Field("gManager", &BGMSound::gManager);
    c.Operation("DestroyCommand", &BGMSound::DestroyCommand);
}

void BGMSound::Awake() {
    if (!instance) {
        instance = Ref<BGMSound>(this);
        log().Line("before scene Loaded");
    } else if (instance.get() != this) {
        // The copy that a reload brings goes at the end of this frame. It is
        // switched off now, so that its sound source (woken after this
        // behaviour) never starts the tune a second time over the live one.
        gameObject().SetActive(false);
        Destroy(&gameObject());
    }
    world().DontDestroyOnLoad(gameObject());
}

void BGMSound::Start() {
    ObjectRef runState = FindWithTag(kTagGameController);
    if (runState) gManager = Ref<GameManager>(runState->GetComponent<GameManager>());
}

void BGMSound::Update() {
    if (!gManager || gManager->isGameEnded || gManager->isSoundEnded) Destroy(&gameObject());
}

void BGMSound::DestroyCommand() { Destroy(&gameObject()); }

}  // namespace game
