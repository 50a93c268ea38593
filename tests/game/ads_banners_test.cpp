// The banner behaviours in a small world: the placement banner's polling
// against a service that answers as told (ready on the third ask, or never),
// the account settings that fill what the level data leaves empty, and the
// bottom banner's two lines, one banner per start and its end with its object.
#include <memory>

#include "ads/AdBanner.h"
#include "ads/AdManager.h"
#include "engine/ad_placements.h"
#include "engine/ads.h"
#include "game/game_classes.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// A placement service that becomes ready on a given ask (0: never) and
// writes down the game time of every ask and show.
class ScriptedPlacements : public PlacementAdService {
public:
    World& world;
    int readyOnAsk;
    std::vector<double> asks, shows;
    std::vector<std::string> initialized;

    ScriptedPlacements(World& w, int readyOn) : world(w), readyOnAsk(readyOn) {}
    void Initialize(const std::string& gameId, bool testMode) override {
        initialized.push_back(gameId + (testMode ? " test" : ""));
    }
    bool IsReady(const std::string&) override {
        asks.push_back(world.time());
        return readyOnAsk > 0 && static_cast<int>(asks.size()) >= readyOnAsk;
    }
    void Show(const std::string&) override { shows.push_back(world.time()); }
    void Hide(bool) override {}
    std::vector<ShownBanner> ShownBanners() const override { return {}; }
};

constexpr const char* kProject = R"({"scenes": [], "layers": ["Default"], "settings": {"ads": {
    "applicationId": "app-1", "bannerAdUnitId": "unit-1", "gameId": "game-1", "testMode": true,
    "placements": {"mainMenu": "MenuSpot"}, "local": {"delay": 0.4}}}})";

struct AdsWorld : ::testing::Test {
    World w;
    ScriptedPlacements* placements = nullptr;

    void SetUp() override {
        game::RegisterGameClasses();
        DataFiles f;
        f.project = kProject;
        f.templates = {R"({"templates": [
            {"name": "Placement", "components": [{"type": "AdManager"}]},
            {"name": "OwnPlacement", "components": [{"type": "AdManager", "gameId": "other-game", "testMode": false,
                                                     "placementId": "OtherSpot"}]},
            {"name": "Bottom", "components": [{"type": "AdBanner"}]}
        ]})"};
        ASSERT_EQ(Load(w, f), "");
    }
    void UseScriptedPlacements(int readyOnAsk) {
        auto service = std::make_unique<ScriptedPlacements>(w, readyOnAsk);
        placements = service.get();
        w.SetPlacementAdService(std::move(service));
    }
    LocalBannerAdService& banners() { return dynamic_cast<LocalBannerAdService&>(w.bannerAds()); }
    int LinesOf(const std::string& text) {
        int n = 0;
        for (const std::string& l : w.log().lines()) n += l == text;
        return n;
    }
};

}  // namespace

TEST_F(AdsWorld, APlacementReadyOnTheThirdAskShowsOnceAfterOneSecondAndIsNotAskedAgain) {
    UseScriptedPlacements(3);
    ObjectRef ads(w.Instantiate(w.FindTemplate("Placement")));
    Steps(w, 1);  // first runs: asks at once
    ASSERT_EQ(placements->asks.size(), 1u);
    EXPECT_TRUE(placements->shows.empty());
    Steps(w, 59);
    EXPECT_EQ(placements->asks.size(), 2u) << "every half second";
    EXPECT_TRUE(placements->shows.empty());
    Steps(w, 1);  // one second after the first ask
    ASSERT_EQ(placements->asks.size(), 3u);
    ASSERT_EQ(placements->shows.size(), 1u);
    EXPECT_NEAR(placements->shows[0] - placements->asks[0], 1.0, 1e-9);
    EXPECT_EQ(w.log().lines(), std::vector<std::string>{"Banner show"});

    Steps(w, 300);
    EXPECT_EQ(placements->asks.size(), 3u);
    EXPECT_EQ(placements->shows.size(), 1u);
    EXPECT_EQ(LinesOf("Banner show"), 1);
    EXPECT_TRUE(ads) << "the object stays; only its asking ended";
}

TEST_F(AdsWorld, ANeverReadyPlacementIsAskedWhileItsObjectLivesAndNoLongerOnceItGoes) {
    UseScriptedPlacements(0);
    ObjectRef ads(w.Instantiate(w.FindTemplate("Placement")));
    Steps(w, 1 + 10 * 30);  // the first ask and ten more, half a second apart
    EXPECT_EQ(placements->asks.size(), 11u);
    w.SetTimeScale(0.0f);
    Steps(w, 120);
    EXPECT_EQ(placements->asks.size(), 11u) << "the half seconds are game time";
    w.SetTimeScale(1.0f);
    w.Destroy(*ads);
    Steps(w, 300);
    EXPECT_FALSE(ads);
    EXPECT_EQ(placements->asks.size(), 11u);
    EXPECT_TRUE(placements->shows.empty());
    EXPECT_EQ(LinesOf("Banner show"), 0);
}

TEST_F(AdsWorld, TheAccountSettingsFillWhatTheLevelDataLeavesEmpty) {
    UseScriptedPlacements(1);
    auto* fromSettings = w.Instantiate(w.FindTemplate("Placement"))->GetComponent<game::AdManager>();
    auto* own = w.Instantiate(w.FindTemplate("OwnPlacement"))->GetComponent<game::AdManager>();
    EXPECT_EQ(fromSettings->gameId, "game-1");
    EXPECT_EQ(fromSettings->placementId, "MenuSpot");
    EXPECT_TRUE(fromSettings->testMode);
    EXPECT_EQ(own->gameId, "other-game");
    EXPECT_EQ(own->placementId, "OtherSpot");
    EXPECT_FALSE(own->testMode);
    Steps(w, 1);
    EXPECT_EQ(placements->initialized, (std::vector<std::string>{"game-1 test", "other-game"}));

    // An account out of test mode asks every banner for real ads.
    w.settings()["ads"]["testMode"] = false;
    EXPECT_FALSE(w.Instantiate(w.FindTemplate("Placement"))->GetComponent<game::AdManager>()->testMode);
}

TEST_F(AdsWorld, TheLocalServiceShowsTheMenuPlacementAndHideBannerKeepsItForTheNextShow) {
    ObjectRef ads(w.Instantiate(w.FindTemplate("Placement")));
    Steps(w, 30);  // ready 0.4 s after it started: not at the first ask, but at the next, half a second later
    EXPECT_TRUE(w.placementAds().ShownBanners().empty());
    Steps(w, 1);
    ASSERT_EQ(w.placementAds().ShownBanners().size(), 1u);
    EXPECT_NE(w.placementAds().ShownBanners()[0].label.find("MenuSpot"), std::string::npos);
    EXPECT_EQ(LinesOf("Banner show"), 1);

    w.SendMessage(*ads, "HideBanner");
    EXPECT_TRUE(w.placementAds().ShownBanners().empty());
    EXPECT_TRUE(w.placementAds().IsReady("MenuSpot")) << "hidden, not discarded";
}

TEST_F(AdsWorld, ABottomBannerWritesItsTwoLinesInOrderAndMakesOneBannerPerStart) {
    ObjectRef first(w.Instantiate(w.FindTemplate("Bottom")));
    Steps(w, 1);
    EXPECT_EQ(w.log().lines(), (std::vector<std::string>{"banner requested", "banner start"}));
    const std::vector<std::string> asked = {"initialize app-1", "create banner 1 unit-1 standard bottom",
                                            "load banner 1"};
    EXPECT_EQ(banners().requests(), asked);
    EXPECT_EQ(first->GetComponent<game::AdBanner>()->bannerView, 1);
    Steps(w, 60);
    EXPECT_EQ(banners().requests().size(), asked.size()) << "asked once, when it first ran";
    ASSERT_EQ(w.bannerAds().ShownBanners().size(), 1u);
    EXPECT_NE(w.bannerAds().ShownBanners()[0].label.find("unit-1"), std::string::npos);

    ObjectRef second(w.Instantiate(w.FindTemplate("Bottom")));
    Steps(w, 1);
    EXPECT_EQ(banners().liveBanners(), 2);
    EXPECT_EQ(second->GetComponent<game::AdBanner>()->bannerView, 2);

    // Destroyed by its button, and not again; the other goes with its object.
    w.SendMessage(*first, "DestroyBanner");
    w.SendMessage(*first, "DestroyBanner");
    EXPECT_EQ(banners().requests().back(), "destroy banner 1");
    EXPECT_EQ(banners().liveBanners(), 1);
    w.Destroy(*first);
    w.Destroy(*second);
    Steps(w, 1);
    EXPECT_EQ(banners().liveBanners(), 0);
    EXPECT_EQ(banners().requests().end()[-2], "destroy banner 1");
    EXPECT_EQ(banners().requests().back(), "destroy banner 2");
    EXPECT_TRUE(w.bannerAds().ShownBanners().empty());
}
