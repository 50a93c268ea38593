// The banner-ad service that the game asks for bottom banners, the account
// settings of both advertising services, and what the window draws of the
// banners that are showing. The second service, which shows the banner of a
// named placement once it is ready, is in ad_placements.h.
//
// Banner-ad service: initialise with an application identifier; create a
// banner (ad-unit identifier, size, position); load a request into it;
// destroy it. The local implementation below stands in for a real network
// service during development and in tests: it shows labelled test banners
// and notes every request. The account's identifiers are project settings
// ("ads" in the settings of project.json), never written into code.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class World;

using BannerId = int;  // 0: none

enum class BannerSize { Standard };    // 320 × 50 reference pixels
enum class BannerPosition { Bottom };

struct AdRequest {};  // no extra settings

// The project's "ads" settings:
//   "ads": {"applicationId": "...", "bannerAdUnitId": "...", "gameId": "...", "testMode": true,
//           "placements": {"mainMenu": "...", ...},
//           "local": {"delay": 0.8, "unreachable": false}}
// A missing key reads as its default below; one of the wrong kind stops the
// load of the project (the table below is read by the loader too).
struct AdSettings {
    std::string applicationId;   // banner-ad service: the application
    std::string bannerAdUnitId;  // banner-ad service: the ad unit of the bottom banners
    std::string gameId;          // placement service: the game
    bool testMode = true;        // placement service: ask for test ads
    // Placement service: the account's placements, by the name the game
    // knows each by ("mainMenu" -> "MainMenuBanner").
    std::map<std::string, std::string> placements;
    // The local services: seconds of unscaled time until a banner loads or a
    // placement is ready, and a switch that makes them never answer (a
    // service that cannot be reached).
    double localDelay = 0.8;
    bool localUnreachable = false;

    // The placement known by `name`, or "" when the account has none.
    std::string Placement(const std::string& name) const;
};
// The world's settings, as the loader checked them. Settings that code put
// there unchecked and that do not read are reported, and read as the defaults.
AdSettings ReadAdSettings(World& world);

template <class T>
class StructBuilder;
void Describe(StructBuilder<AdSettings>& s);

// A banner on the screen now: the window keeps the on-screen controls clear
// of it and, when it has a label, draws it as a labelled strip along the
// bottom edge (a service that draws its own banner leaves the label empty).
struct ShownBanner {
    std::string label;  // what the local services write on their test banners
    BannerPosition position = BannerPosition::Bottom;
    float width = 320.0f, height = 50.0f;  // reference pixels
};

class BannerAdService {
public:
    virtual ~BannerAdService() = default;

    // Starts the service for the application; banners may be asked for at
    // once, without waiting for it to finish.
    virtual void Initialize(const std::string& applicationId) = 0;
    // A new banner for the ad unit, at `position`; it shows once loaded.
    virtual BannerId CreateBanner(const std::string& adUnitId, BannerSize size, BannerPosition position) = 0;
    virtual void LoadAd(BannerId banner, const AdRequest& request) = 0;
    // Takes the banner off the screen for good. Unknown ids are ignored.
    virtual void DestroyBanner(BannerId banner) = 0;

    // What shows now, bottom first.
    virtual std::vector<ShownBanner> ShownBanners() const = 0;
};

// A standard bottom banner for the ad unit, loaded with a request without
// extra settings: the banner every screen of the game asks for.
BannerId RequestBottomBanner(BannerAdService& service, const std::string& adUnitId);

// Loads test banners locally after the settings' delay of unscaled time
// (banners are asked for while the game is paused), or never when the
// settings make it unreachable, and notes every request. It reads those two
// settings when it is initialised, as a real service reads its own.
class LocalBannerAdService : public BannerAdService {
public:
    explicit LocalBannerAdService(World& world) : world_(world) {}

    void Initialize(const std::string& applicationId) override;
    BannerId CreateBanner(const std::string& adUnitId, BannerSize size, BannerPosition position) override;
    void LoadAd(BannerId banner, const AdRequest& request) override;
    void DestroyBanner(BannerId banner) override;
    std::vector<ShownBanner> ShownBanners() const override;

    // What was asked, in order ("initialize test-application", "create banner 1 ...").
    const std::vector<std::string>& requests() const { return requests_; }
    // Banners created and not yet destroyed, loaded or not.
    int liveBanners() const { return static_cast<int>(banners_.size()); }

private:
    struct Banner {
        BannerId id;
        std::string adUnit;
        double loadedAt = -1.0;  // unscaled time when it shows; -1 not loading
    };
    void Note(const std::string& text);

    World& world_;
    double delay_ = AdSettings().localDelay;
    bool unreachable_ = false;
    std::vector<Banner> banners_;
    std::vector<std::string> requests_;
    BannerId next_ = 1;
};

}  // namespace engine
