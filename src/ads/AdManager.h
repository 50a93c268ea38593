// Shows the banner of a named placement from the placement service as soon
// as the service reports it ready: when it first runs it starts the service
// and asks at once and then every half second of game time, for as long as
// the placement is not ready and its object exists. What the service does
// with the banner afterwards is the service's; a shown banner stays until
// something hides it.
#pragma once

#include <string>

#include "engine/class_info.h"
#include "engine/routine.h"

namespace game {

class AdManager : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<AdManager>& c);

    // Fields in declaration order: settings that the level data may override.
    std::string gameId;       // the game at the placement service; empty: the account's (ads settings)
    // Asks for test ads. The account's setting turns them off for every
    // banner; the level data can turn them off for this one.
    bool testMode = true;
    std::string placementId;  // the placement to show; empty: the account's main-menu placement

    // Hides the banner without discarding it. Nothing calls it; the level
    // data may bind it to a button.
    void HideBanner();

    // Waits for the placement, writes "Banner show" and shows its banner.
    engine::Routine ShowBannerWhenReady();

    void Awake() override;
    void Start() override;
};

}  // namespace game
