// The bottom banner of a screen, from the banner-ad service.
#include "ads/AdBanner.h"

#include "engine/log.h"
#include "engine/world.h"

namespace game {

using namespace engine;

void AdBanner::Describe(ClassBuilder<AdBanner>& c) {
    c.Name("AdBanner");
    c.Field("bannerView", &AdBanner::bannerView);
    c.Operation("DestroyBanner", &AdBanner::DestroyBanner);
}

void AdBanner::Start() {
    // The service is initialized before the request is made. RequestBanner writes its own line
    // first, so the log reads "banner requested", then "banner start".
    world().bannerAds().Initialize(ReadAdSettings(world()).applicationId);
    RequestBanner();
    log().Line("banner start");
}

void AdBanner::RequestBanner() {
    bannerView = RequestBottomBanner(world().bannerAds(), ReadAdSettings(world()).bannerAdUnitId);
    log().Line("banner requested");
}

void AdBanner::DestroyBanner() {
    // Zero means no banner is held. Clearing the id below makes a later call, such as OnDestroy
    // after a button press, do nothing.
    if (bannerView == 0) return;
    world().bannerAds().DestroyBanner(bannerView);
    bannerView = 0;
}

void AdBanner::OnDestroy() { DestroyBanner(); }

}  // namespace game
