// The two banner-advertising services that the game asks for banners, as
// one interface, and a local stand-in that shows labelled test banners.
//
// Banner-ad service: initialise with an application identifier; create a
// banner (ad-unit identifier, size, position); load a request into it;
// destroy it. Placement service: initialise with a game identifier and a
// test-mode flag; ask whether a placement is ready; show or hide its banner.
// A real network service would sit behind the same interface. The account's
// identifiers are project settings ("ads" in the settings of project.json),
// never written into code.
#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"

namespace engine {

class World;

using BannerId = int;  // 0: none

enum class BannerSize { Standard };    // 320 × 50
enum class BannerPosition { Bottom };

struct AdRequest {};  // no extra settings

// The identifiers of the game's accounts at the two services, as the
// project's settings hold them:
//   "ads": {"applicationId": "...", "bannerAdUnitId": "...", "gameId": "...", "testMode": true}
// A key that is missing or not of its kind reads as empty (test mode as on).
struct AdSettings {
    std::string applicationId;   // banner-ad service: the application
    std::string bannerAdUnitId;  // banner-ad service: the ad unit of the bottom banners
    std::string gameId;          // placement service: the game
    bool testMode = true;        // placement service: ask for test ads
};
AdSettings ReadAdSettings(World& world);

class AdService {
public:
    virtual ~AdService() = default;

    virtual void Initialize(const std::string& applicationId) = 0;
    virtual BannerId CreateBanner(const std::string& adUnitId, BannerSize size, BannerPosition position) = 0;
    virtual void LoadAd(BannerId banner, const AdRequest& request) = 0;
    virtual void DestroyBanner(BannerId banner) = 0;

    virtual void InitializePlacements(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    virtual void ShowPlacement(const std::string& placementId) = 0;
    virtual void HidePlacement(bool discard) = 0;

    // What the frontend draws: the banners that are loaded and showing.
    struct Shown {
        std::string label;
        BannerPosition position = BannerPosition::Bottom;
        float width = 320.0f, height = 50.0f;  // reference pixels
    };
    virtual std::vector<Shown> ShownBanners() const = 0;
};

// Loads test banners locally after a short delay of unscaled time (banners
// are asked for while the game is paused) and notes every request.
class LocalAdService : public AdService {
public:
    explicit LocalAdService(World& world) : world_(world) {}

    void Initialize(const std::string& applicationId) override;
    BannerId CreateBanner(const std::string& adUnitId, BannerSize size, BannerPosition position) override;
    void LoadAd(BannerId banner, const AdRequest& request) override;
    void DestroyBanner(BannerId banner) override;

    void InitializePlacements(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) override;
    void ShowPlacement(const std::string& placementId) override;
    void HidePlacement(bool discard) override;

    std::vector<Shown> ShownBanners() const override;

    // Seconds of unscaled time until a load completes or a placement is ready.
    double loadDelay = 0.5;

    // What was asked, in order ("initialize ca-app-...", "create ...", ...).
    const std::vector<std::string>& requests() const { return requests_; }
    int liveBanners() const;

private:
    struct Banner {
        BannerId id;
        std::string adUnit;
        double loadedAt = -1.0;  // unscaled time when it shows; -1 not loading
        bool destroyed = false;
    };
    void Note(const std::string& text);

    World& world_;
    std::vector<Banner> banners_;
    std::vector<std::string> requests_;
    BannerId next_ = 1;
    double placementsReadyAt_ = -1.0;
    std::string shownPlacement_;
};

}  // namespace engine
