// Registers the behaviours of the run state, HUD, pause, music, camera and
// effects, and the menus' settings, best run and first-run hints around them.
#include "engine/class_info.h"
#include "game/BGMSound.h"
#include "game/BestRunText.h"
#include "game/CameraMovement.h"
#include "game/FXDestroy.h"
#include "game/FirstRunHints.h"
#include "game/GameManager.h"
#include "game/Loader.h"
#include "game/MainMenu.h"
#include "game/MenuPanel.h"
#include "game/ParticleDestroy.h"
#include "game/PauseScript.h"
#include "game/RunRecord.h"
#include "game/RunSummary.h"
#include "game/SettingRow.h"
#include "game/SettingsMenu.h"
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
    // Around the game: the settings, the best run and the first-run hints.
    engine::ClassRegistry::Register<SettingsMenu>();
    engine::ClassRegistry::Register<SettingRow>();
    engine::ClassRegistry::Register<MenuPanel>();
    engine::ClassRegistry::Register<RunRecord>();
    engine::ClassRegistry::Register<RunSummary>();
    engine::ClassRegistry::Register<BestRunText>();
    engine::ClassRegistry::Register<FirstRunHints>();
}

}  // namespace game
