// The local advertising services: when a placement is ready (the delay, an
// unreachable service, a placement the account lacks, a service never
// initialised), the settings that stop the load of the project, showing, hiding and
// discarding; bottom banners that load after the delay or never, and go.
#include "engine/ad_placements.h"
#include "engine/ads.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Replaces the world's whole settings with one "ads" object, so `ads` must be a complete JSON
// value. The text skips the checks made when a project loads, which lets a test put a value of the
// wrong kind there.
void SetAds(World& w, const char* ads) { w.settings() = Json::parse(std::string(R"({"ads": )") + ads + "}"); }

}  // namespace

// Each case has a world of its own and asks at most twice, just before the delay ends and just
// after. At 60 steps to a second the delay of 0.5 s is 30 steps, so step 29 must still refuse and
// step 31 must grant; the step of margin on either side keeps the test off the exact boundary.
TEST(LocalPlacements, APlacementIsReadyAfterTheDelayOnlyWhenTheServiceCanAnswerIt) {
    struct Case {
        const char* what;
        const char* ads;       // the "ads" settings
        bool initialize;
        const char* placement;
        int notReadyAt, readyAt;  // steps after initialising (-1: never ready in 600 steps)
    };
    const char* account = R"("gameId": "g", "placements": {"menu": "Spot"})";
    // This string and the next must outlive the cases, which hold only pointers into them.
    const std::string reachable = std::string("{") + account + R"(, "local": {"delay": 0.5}})";
    const std::string unreachable = std::string("{") + account + R"(, "local": {"delay": 0.5, "unreachable": true}})";
    const Case cases[] = {
        {"after the delay", reachable.c_str(), true, "Spot", 29, 31},
        {"unreachable", unreachable.c_str(), true, "Spot", 600, -1},
        {"not the account's", reachable.c_str(), true, "Elsewhere", 600, -1},
        {"never initialised", reachable.c_str(), false, "Spot", 600, -1},
    };
    for (const Case& c : cases) {
        World w;
        SetAds(w, c.ads);
        LocalPlacementAdService service(w);
        if (c.initialize) service.Initialize("g", true);
        int step = 0;
        // `n` is a count from the start, not a number of further steps: after until(29), until(31)
        // takes two.
        auto until = [&](int n) {
            for (; step < n; ++step) w.Step();
        };
        until(c.notReadyAt);
        EXPECT_FALSE(service.IsReady(c.placement)) << c.what;
        if (c.readyAt < 0) continue;
        until(c.readyAt);
        EXPECT_TRUE(service.IsReady(c.placement)) << c.what;
        // The refused question counts as well as the granted one, so another IsReady call above
        // would change this number.
        EXPECT_EQ(service.asks(c.placement), 2) << c.what;
    }
}

TEST(AdSettings, SettingsOfTheWrongKindStopTheLoadOfTheProject) {
    struct Case {
        const char* ads;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"local": {"delay": -1}})", "project.json:1: settings.ads.local.delay: must be 0 or more, got -1"},
        {R"({"local": {"delay": "soon"}})", "project.json:1: settings.ads.local.delay: expected a number, got \"soon\""},
        {R"({"testMode": "yes"})", "project.json:1: settings.ads.testMode: expected true or false, got \"yes\""},
        {R"({"placements": {"menu": 7}})", "project.json:1: settings.ads.placements.menu: expected a string, got 7"},
        {R"({"gameid": "g"})", "project.json:1: settings.ads.gameid: unknown key"},
    };
    for (const Case& c : cases) {
        World w;
        testing_support::DataFiles f;
        f.project = std::string(R"({"scenes": [], "settings": {"ads": )") + c.ads + "}}";
        EXPECT_EQ(testing_support::Load(w, f), c.expected) << c.ads;
    }
    World w;
    // SetAds goes round the loader, so the wrong kind is met only when the settings are read: the
    // field keeps its default and one error is logged, without a file or line.
    SetAds(w, R"({"gameId": 5})");
    EXPECT_EQ(ReadAdSettings(w).gameId, "") << "settings put there unchecked read as the defaults";
    ASSERT_EQ(w.log().errors().size(), 1u);
    EXPECT_EQ(w.log().errors()[0], "settings: gameId: expected a string, got 5");
}

TEST(LocalPlacements, ShowsOnlyAReadyPlacementAndADiscardedBannerLoadsAgain) {
    World w;
    SetAds(w, R"({"placements": {"menu": "Spot"}, "local": {"delay": 0.5}})");
    LocalPlacementAdService service(w);
    service.Initialize("g", false);
    service.Show("Spot");
    EXPECT_TRUE(service.ShownBanners().empty()) << "not ready yet";
    Steps(w, 31);
    service.Show("Spot");
    ASSERT_EQ(service.ShownBanners().size(), 1u);
    EXPECT_NE(service.ShownBanners()[0].label.find("Spot"), std::string::npos);

    service.Hide(false);
    EXPECT_TRUE(service.ShownBanners().empty());
    service.Show("Spot");
    EXPECT_EQ(service.ShownBanners().size(), 1u) << "a kept banner comes back at once";

    // Unlike Hide(false), this drops the loaded banner and the delay starts again from here: 31
    // steps are 0.517 s, and 0.5 s more gives the 1.02 s in the list below.
    service.Hide(true);
    EXPECT_FALSE(service.IsReady("Spot")) << "a discarded banner loads afresh";
    Steps(w, 31);
    EXPECT_TRUE(service.IsReady("Spot"));

    const std::vector<std::string> asked = {"initialize g",       "show Spot: not ready, nothing shows",
                                            "show Spot",          "hide",
                                            "show Spot",          "hide and discard",
                                            "is Spot ready? from 1.02 s"};
    // The whole list is compared, so the order counts. The two IsReady calls after the discard
    // leave a single entry.
    EXPECT_EQ(service.requests(), asked);
    EXPECT_EQ(w.log().notes().front(), "ads: initialize g") << "what it is asked goes to the log's notes";
}

TEST(LocalBanners, ABannerShowsAfterTheDelayNeverWhenUnreachableAndGoesWhenDestroyed) {
    for (bool unreachable : {false, true}) {
        World w;
        SetAds(w, unreachable ? R"({"local": {"delay": 0.25, "unreachable": true}})" : R"({"local": {"delay": 0.25}})");
        LocalBannerAdService service(w);
        service.Initialize("app");
        BannerId a = RequestBottomBanner(service, "unit");
        BannerId b = RequestBottomBanner(service, "unit");
        EXPECT_NE(a, b);
        EXPECT_NE(a, 0);
        // 0.25 s is 15 steps, so the checks fall at 14 and 16.
        Steps(w, 14);
        EXPECT_TRUE(service.ShownBanners().empty()) << unreachable;
        Steps(w, 2);
        EXPECT_EQ(service.ShownBanners().size(), unreachable ? 0u : 2u);
        service.DestroyBanner(a);
        // A second destroy of the same banner, and an id that belongs to neither, must change
        // nothing: the other banner stays live.
        service.DestroyBanner(a);
        service.DestroyBanner(99);
        // A banner that never loaded still counts as live: in the unreachable pass this is 1 while
        // none shows.
        EXPECT_EQ(service.liveBanners(), 1);
        EXPECT_EQ(service.ShownBanners().size(), unreachable ? 0u : 1u);
        Steps(w, 600);
        EXPECT_EQ(service.ShownBanners().size(), unreachable ? 0u : 1u);
    }
}
