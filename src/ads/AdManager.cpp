// The placement banner: wait until it is ready, then show it.
#include "ads/AdManager.h"

#include "engine/ad_placements.h"
#include "engine/ads.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/scene_contract.h"

namespace game {

using namespace engine;

namespace {

constexpr float kAskInterval = 0.5f;  // seconds of game time between two asks

}  // namespace

void AdManager::Describe(ClassBuilder<AdManager>& c) {
    c.Name("AdManager");
    c.Field("gameId", &AdManager::gameId);
    c.Field("testMode", &AdManager::testMode);
    c.Field("placementId", &AdManager::placementId);
    c.Operation("HideBanner", &AdManager::HideBanner);
}

void AdManager::Awake() {
    AdSettings account = ReadAdSettings(world());
    if (gameId.empty()) gameId = account.gameId;
    if (placementId.empty()) placementId = account.Placement(kAdPlacementMainMenu);
    testMode = testMode && account.testMode;
}

void AdManager::Start() {
    world().placementAds().Initialize(gameId, testMode);
    StartRoutine(ShowBannerWhenReady());
}

Routine AdManager::ShowBannerWhenReady() {
    // The service is looked up at every ask: a routine outlives no object,
    // but it may outlive a service that was swapped meanwhile.
    while (!world().placementAds().IsReady(placementId)) co_await WaitForSeconds(kAskInterval);
    log().Line("Banner show");
    world().placementAds().Show(placementId);
}

void AdManager::HideBanner() { world().placementAds().Hide(false); }

}  // namespace game
