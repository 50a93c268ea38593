// The account settings of the advertising services, and the local stand-in
// for the banner-ad service.
#include "engine/ads.h"

#include <cmath>
#include <vector>

#include "engine/struct_reader.h"
#include "engine/world.h"

namespace engine {

// Turns the project's "ads" settings into an AdSettings and simulates banner loading from them.
// The Describe tables say which key fills which field, and ReadAdSettings runs them over the
// world's settings. The local service keeps a list of banners, each with the moment it counts as
// loaded; ShownBanners compares those moments with the unscaled clock, so nothing has to run in
// between.
std::string AdSettings::Placement(const std::string& name) const {
    auto it = placements.find(name);
    return it == placements.end() ? std::string() : it->second;
}

namespace {

// The local stand-ins' switches, "local" in the ads settings.
struct LocalAds {
    double delay = 0.8;
    bool unreachable = false;
};

void Describe(StructBuilder<LocalAds>& s) {
    // A delay below zero could put a load time below zero, which the services take for never.
    s.Field("delay", &LocalAds::delay).AtLeast(0);
    s.Field("unreachable", &LocalAds::unreachable);
}

}  // namespace

void Describe(StructBuilder<AdSettings>& s) {
    s.Field("applicationId", &AdSettings::applicationId);
    s.Field("bannerAdUnitId", &AdSettings::bannerAdUnitId);
    s.Field("gameId", &AdSettings::gameId);
    s.Field("testMode", &AdSettings::testMode);
    s.Field("placements", [](AdSettings& a, const Json& j, StructReader& r) {
        NamedList<std::string> list;
        r.Value(j, list);
        a.placements = {list.begin(), list.end()};
    });
    // The nested object is read into a LocalAds of its own and then copied into two flat fields,
    // so keys it leaves out take the defaults given there.
    s.Field("local", [](AdSettings& a, const Json& j, StructReader& r) {
        LocalAds local;
        r.Value(j, local);
        a.localDelay = local.delay;
        a.localUnreachable = local.unreachable;
    });
}

AdSettings ReadAdSettings(World& world) {
    AdSettings out;
    const Json& settings = world.settings();
    // Having no "ads" section is not an error: the defaults come back without a report.
    if (!settings.is_object() || !settings.contains("ads")) return out;
    static const JsonDocument none;
    PlainContext context;
    StructReader reader(none, context);
    try {
        reader.Read(settings["ads"], out, "settings.ads");
    } catch (const DataError& e) {
        world.log().Error("settings: " + e.field + ": " + e.problem, "settings.ads");
        // A fresh object, because the reader may have filled part of out before it threw.
        return AdSettings{};
    }
    return out;
}

// The caller keeps the returned id and needs it to destroy the banner later.
BannerId RequestBottomBanner(BannerAdService& service, const std::string& adUnitId) {
    BannerId banner = service.CreateBanner(adUnitId, BannerSize::Standard, BannerPosition::Bottom);
    AdRequest request;
    service.LoadAd(banner, request);
    return banner;
}

void LocalBannerAdService::Note(const std::string& text) {
    requests_.push_back(text);
    world_.log().Note("ads: " + text);
}

void LocalBannerAdService::Initialize(const std::string& applicationId) {
    AdSettings settings = ReadAdSettings(world_);
    delay_ = settings.localDelay;
    unreachable_ = settings.localUnreachable;
    Note("initialize " + applicationId + (unreachable_ ? " (unreachable: no banner will load)" : ""));
}

BannerId LocalBannerAdService::CreateBanner(const std::string& adUnitId, BannerSize, BannerPosition) {
    // Ids count up from 1 and are not reused, so 0 stays free for "none" and an old id cannot hit
    // a newer banner.
    BannerId id = next_++;
    banners_.push_back({id, adUnitId});
    Note("create banner " + std::to_string(id) + " " + adUnitId + " standard bottom");
    return id;
}

void LocalBannerAdService::LoadAd(BannerId banner, const AdRequest&) {
    Note("load banner " + std::to_string(banner));
    // The request is already noted; loadedAt keeps its -1, so the banner stays live but does not
    // show.
    if (unreachable_) return;
    // A load at 5.0 s with a delay of 0.8 s shows from 5.8 s. Loading the same banner again
    // restarts the wait, and an unknown id changes nothing.
    for (Banner& b : banners_)
        if (b.id == banner) b.loadedAt = world_.unscaledTime() + delay_;
}

void LocalBannerAdService::DestroyBanner(BannerId banner) {
    Note("destroy banner " + std::to_string(banner));
    std::erase_if(banners_, [banner](const Banner& b) { return b.id == banner; });
}

std::vector<ShownBanner> LocalBannerAdService::ShownBanners() const {
    std::vector<ShownBanner> out;
    double now = world_.unscaledTime();
    for (const Banner& b : banners_)
        if (b.loadedAt >= 0.0 && now >= b.loadedAt) out.push_back({"Test banner · " + b.adUnit});
    return out;
}

}  // namespace engine
