// The account settings of the advertising services, and the local stand-in
// for the banner-ad service.
#include "engine/ads.h"

#include <cmath>
#include <vector>

#include "engine/world.h"

namespace engine {

std::string AdSettings::Placement(const std::string& name) const {
    auto it = placements.find(name);
    return it == placements.end() ? std::string() : it->second;
}

AdSettings ReadAdSettings(World& world) {
    AdSettings out;
    const Json& settings = world.settings();
    if (!settings.is_object() || !settings.contains("ads") || !settings["ads"].is_object()) return out;
    const Json& ads = settings["ads"];
    auto text = [](const Json& j, const char* key) {
        return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
    };
    out.applicationId = text(ads, "applicationId");
    out.bannerAdUnitId = text(ads, "bannerAdUnitId");
    out.gameId = text(ads, "gameId");
    if (ads.contains("testMode") && ads["testMode"].is_boolean()) out.testMode = ads["testMode"].get<bool>();
    if (ads.contains("placements") && ads["placements"].is_object())
        for (auto it = ads["placements"].begin(); it != ads["placements"].end(); ++it)
            if (it.value().is_string()) out.placements[it.key()] = it.value().get<std::string>();
    if (ads.contains("local") && ads["local"].is_object()) {
        const Json& local = ads["local"];
        // A delay that is not a finite number of seconds from now keeps the default.
        if (local.contains("delay") && local["delay"].is_number()) {
            double delay = local["delay"].get<double>();
            if (std::isfinite(delay) && delay >= 0.0) out.localDelay = delay;
        }
        if (local.contains("unreachable") && local["unreachable"].is_boolean())
            out.localUnreachable = local["unreachable"].get<bool>();
    }
    return out;
}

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
    BannerId id = next_++;
    banners_.push_back({id, adUnitId});
    Note("create banner " + std::to_string(id) + " " + adUnitId + " standard bottom");
    return id;
}

void LocalBannerAdService::LoadAd(BannerId banner, const AdRequest&) {
    Note("load banner " + std::to_string(banner));
    if (unreachable_) return;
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
