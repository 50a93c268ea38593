/*
 * Looks things up by name: a controller scans its vectors and answers with an index or -1, the
 * form that transitions and conditions store, while Assets searches its maps and answers with a
 * pointer or null.
 */
#include "engine/assets.h"

namespace engine {

int AnimatorController::ParameterIndex(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Assets::FindClip(std::string_view name) const {
    // The map's std::less<> lets it compare with a string_view directly, without building a
    // string.
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

const AnimatorController* Assets::FindController(std::string_view name) const {
    auto it = controllers.find(name);
    return it == controllers.end() ? nullptr : &it->second;
}

const SpriteFrame* Assets::FindFrame(std::string_view name) const {
    auto it = frames.find(name);
    return it == frames.end() ? nullptr : &it->second;
}

}  // namespace engine
