// The local stand-in for the banner services, and the account settings.
#include "engine/ads.h"

#include "engine/world.h"

namespace engine {

AdSettings ReadAdSettings(World& world) {
    AdSettings out;
    const Json& settings = world.settings();
    if (!settings.is_object() || !settings.contains("ads") || !settings["ads"].is_object()) return out;
    const Json& ads = settings["ads"];
    auto text = [&ads](const char* key) {
        return ads.contains(key) && ads[key].is_string() ? ads[key].get<std::string>() : std::string();
    };
    out.applicationId = text("applicationId");
    out.bannerAdUnitId = text("bannerAdUnitId");
    out.gameId = text("gameId");
    if (ads.contains("testMode") && ads["testMode"].is_boolean()) out.testMode = ads["testMode"].get<bool>();
    return out;
}

void LocalAdService::Note(const std::string& text) {
    requests_.push_back(text);
    world_.log().Note("ads: " + text);
}

void LocalAdService::Initialize(const std::string& applicationId) { Note("initialize " + applicationId); }

BannerId LocalAdService::CreateBanner(const std::string& adUnitId, BannerSize, BannerPosition) {
    BannerId id = next_++;
    banners_.push_back({id, adUnitId});
    Note("create banner " + std::to_string(id) + " " + adUnitId + " standard bottom");
    return id;
}

void LocalAdService::LoadAd(BannerId banner, const AdRequest&) {
    Note("load banner " + std::to_string(banner));
    for (Banner& b : banners_)
        if (b.id == banner && !b.destroyed) b.loadedAt = world_.unscaledTime() + loadDelay;
}

void LocalAdService::DestroyBanner(BannerId banner) {
    Note("destroy banner " + std::to_string(banner));
    for (Banner& b : banners_)
        if (b.id == banner) b.destroyed = true;
}

void LocalAdService::InitializePlacements(const std::string& gameId, bool testMode) {
    Note("initialize placements " + gameId + (testMode ? " test" : ""));
    placementsReadyAt_ = world_.unscaledTime() + loadDelay;
}

bool LocalAdService::IsReady(const std::string&) {
    return placementsReadyAt_ >= 0.0 && world_.unscaledTime() >= placementsReadyAt_;
}

void LocalAdService::ShowPlacement(const std::string& placementId) {
    Note("show placement " + placementId);
    shownPlacement_ = placementId;
}

void LocalAdService::HidePlacement(bool discard) {
    Note(std::string("hide placement") + (discard ? " discard" : ""));
    shownPlacement_.clear();
}

std::vector<AdService::Shown> LocalAdService::ShownBanners() const {
    std::vector<Shown> out;
    double now = world_.unscaledTime();
    for (const Banner& b : banners_)
        if (!b.destroyed && b.loadedAt >= 0.0 && now >= b.loadedAt) out.push_back({"Test banner · " + b.adUnit});
    if (!shownPlacement_.empty()) out.push_back({"Test banner · " + shownPlacement_});
    return out;
}

int LocalAdService::liveBanners() const {
    int n = 0;
    for (const Banner& b : banners_)
        if (!b.destroyed) ++n;
    return n;
}

}  // namespace engine
