// Requests a banner at the bottom of the screen from the banner-ad service
// when it first runs: one banner each time, with the account's ad unit
// (ads settings). The request does not wait for the service to start.
#pragma once

#include "engine/ads.h"
#include "engine/class_info.h"

namespace game {

class AdBanner : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<AdBanner>& c);

    engine::BannerId bannerView = 0;  // the banner requested when first run; 0 none

    // A standard bottom banner, loaded with an empty request; writes "banner requested".
    void RequestBanner();
    // Destroys the banner. Nothing calls it; the level data may bind it to a button.
    void DestroyBanner();

    // Starts the service, requests the banner, writes "banner start".
    void Start() override;
    // The banner goes with its behaviour: nothing could reach it afterwards,
    // and every visit to the scene would leave one more on the screen.
    void OnDestroy() override;
};

}  // namespace game
