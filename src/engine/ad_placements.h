// The second advertising service: initialised with a game identifier and a
// test-mode flag, it reports whether a named placement is ready and then
// shows that placement's banner at the bottom of the screen, or hides it.
// Beside it, a local implementation for development and tests. The
// identifiers come from the project's "ads" settings (engine/ads.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ads.h"

namespace engine {

class PlacementAdService {
public:
    virtual ~PlacementAdService() = default;

    // Starts the service for the game; placements become ready some time later.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // Whether the placement's banner can be shown now.
    virtual bool IsReady(const std::string& placementId) = 0;
    // Shows the placement's banner (ignored while it is not ready).
    virtual void Show(const std::string& placementId) = 0;
    // Hides the banner that shows; with `discard` false the service keeps it
    // loaded, so a later Show brings it back at once.
    virtual void Hide(bool discard) = 0;

    // What shows now, bottom first.
    virtual std::vector<ShownBanner> ShownBanners() const = 0;
};

// Makes the account's placements (the "placements" of the settings) ready
// after the settings' delay of unscaled time since Initialize, or never when
// the settings make it unreachable; a placement that the account does not
// have is never ready, and a discarded banner takes the delay again to load.
// Shows one labelled test banner at a time and notes what it is asked: every
// call but the readiness asks, of which it notes only the first for each
// placement (a banner's owner asks every half second).
class LocalPlacementAdService : public PlacementAdService {
public:
    explicit LocalPlacementAdService(World& world) : world_(world) {}

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) override;
    void Show(const std::string& placementId) override;
    void Hide(bool discard) override;
    std::vector<ShownBanner> ShownBanners() const override;

    // What was asked, in order ("initialize test-game test", "show MainMenuBanner", ...).
    const std::vector<std::string>& requests() const { return requests_; }
    // How many times each placement was asked whether it is ready.
    int asks(const std::string& placementId) const;

private:
    bool Known(const std::string& placementId) const;
    bool ReadyNow(const std::string& placementId) const;
    void Note(const std::string& text);

    World& world_;
    AdSettings settings_;
    bool initialized_ = false;
    double readyAt_ = -1.0;  // unscaled time; -1: never (not initialised, or unreachable)
    std::string shown_;      // the placement whose banner shows
    std::map<std::string, int> asks_;
    std::vector<std::string> requests_;
};

}  // namespace engine
