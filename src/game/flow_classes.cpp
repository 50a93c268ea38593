// Registers the behaviours of the run state, HUD, pause, music, camera and effects.
#include "engine/class_info.h"
#include "game/BGMSound.h"
#include "game/CameraMovement.h"
#include "game/FXDestroy.h"
#include "game/GameManager.h"
#include "game/Loader.h"
#include "game/MainMenu.h"
#include "game/ParticleDestroy.h"
#include "game/PauseScript.h"
#include "game/UIManager.h"
#include "game/game_classes.h"

namespace game {

void RegisterFlowClasses() {
    engine::ClassRegistry::Register<GameManager>();
    engine::ClassRegistry::Register<Loader>();
    engine::ClassRegistry::Register<MainMenu>();
    engine::ClassRegistry::Register<FXDestroy>();
    engine::ClassRegistry::Register<ParticleDestroy>();
    engine::ClassRegistry::Register<UIManager>();
    engine::ClassRegistry::Register<PauseScript>();
    engine::ClassRegistry::Register<BGMSound>();
    engine::ClassRegistry::Register<CameraMovement>();
}

}  // namespace game
