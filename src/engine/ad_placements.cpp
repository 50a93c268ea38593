// The local stand-in for the placement service (see ad_placements.h).
#include "engine/ad_placements.h"

#include <cstdio>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {

// Simulates a placement service without timers: readiness is a comparison of the world's unscaled
// time with one stored moment, readyAt_, which all placements share. Initialize reads the settings
// and sets that moment, Show records a placement only when it is ready, and Hide clears the
// record. Initialize has to come first, since until then no placement is known.
std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", t);
    return text;
}

}  // namespace

void LocalPlacementAdService::Note(const std::string& text) {
    requests_.push_back(text);
    world_.log().Note("ads: " + text);
}

void LocalPlacementAdService::Initialize(const std::string& gameId, bool testMode) {
    settings_ = ReadAdSettings(world_);
    initialized_ = true;
    // Called at 10.0 s with a delay of 0.8 s, this gives 10.8.
    readyAt_ = settings_.localUnreachable ? -1.0 : world_.unscaledTime() + settings_.localDelay;
    Note("initialize " + gameId + (testMode ? " test" : "") +
         (settings_.localUnreachable ? " (unreachable: no placement will be ready)" : ""));
}

bool LocalPlacementAdService::Known(const std::string& placementId) const {
    for (const auto& [name, id] : settings_.placements)
        if (id == placementId) return true;
    return false;
}

bool LocalPlacementAdService::ReadyNow(const std::string& placementId) const {
    return Known(placementId) && readyAt_ >= 0.0 && world_.unscaledTime() >= readyAt_;
}

bool LocalPlacementAdService::IsReady(const std::string& placementId) {
    // The count goes up on each call, but only the step from 0 writes a note.
    if (asks_[placementId]++ == 0) {
        // Tested before the sign of readyAt_, which is also negative until Initialize runs.
        if (!initialized_)
            Note("is " + placementId + " ready? not until the service is initialised");
        else if (readyAt_ < 0.0)
            Note("is " + placementId + " ready? never");
        else if (!Known(placementId))
            Note("is " + placementId + " ready? never: the account has no such placement");
        else
            Note("is " + placementId + " ready? from " + Seconds(readyAt_));
    }
    return ReadyNow(placementId);
}

void LocalPlacementAdService::Show(const std::string& placementId) {
    bool ready = ReadyNow(placementId);
    Note("show " + placementId + (ready ? "" : ": not ready, nothing shows"));
    // A refused Show leaves an earlier banner in place; a ready one replaces it.
    if (ready) shown_ = placementId;
}

void LocalPlacementAdService::Hide(bool discard) {
    Note(std::string("hide") + (discard ? " and discard" : ""));
    shown_.clear();
    // A discarded banner is loaded afresh before its placement is ready again.
    if (discard && readyAt_ >= 0.0) readyAt_ = world_.unscaledTime() + settings_.localDelay;
}

std::vector<ShownBanner> LocalPlacementAdService::ShownBanners() const {
    if (shown_.empty()) return {};
    return {ShownBanner{"Test banner · " + shown_}};
}

int LocalPlacementAdService::asks(const std::string& placementId) const {
    // Unlike the [] in IsReady, find adds no entry for a placement that was not asked about.
    auto it = asks_.find(placementId);
    return it == asks_.end() ? 0 : it->second;
}

}  // namespace engine
