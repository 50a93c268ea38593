// Animators: state machines from level data (assets.h) that pick the clip
// an object shows, fed by bool, float and int parameters that behaviours
// set. Clips advance in game time (frozen at time scale 0) and fire their
// events for every moment crossed since the last advance, once per pass of
// a looping clip, so a long step never skips a blow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/field_types.h"

namespace engine {

template <class T>
class ClassBuilder;
class Sprite;

class Animator : public Component {
public:
    static void Describe(ClassBuilder<Animator>& c);

    // --- Level data ---
    ControllerRef controller;
    float speed = 1.0f;  // playback rate

    // --- Parameters (an unknown name is reported and ignored) ---
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // --- State ---
    const std::string& stateName() const;
    float stateTime() const { return static_cast<float>(time_); }
    const AnimationClip* currentClip() const { return clip_; }
    // The sprite frame to show now (empty without a clip).
    const std::string& currentFrame() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Advances by dt seconds of game time (called by Animation).
    void Advance(double dt);

private:
    friend class Animation;
    int Parameter(std::string_view name, ParamKind kind) const;
    bool Holds(const AnimatorCondition& c) const;
    void Enter(int state);
    const AnimationClip* ChooseClip() const;
    void FireEvents(const AnimationClip& clip, double from, double to, bool fromInclusive);
    void ApplyFrame();

    std::vector<float> values_;
    int state_ = -1;
    const AnimationClip* clip_ = nullptr;
    double time_ = 0.0;  // seconds in the state; double so that long loops keep their beat
    bool fresh_ = true;  // just entered: an event at 0 still fires
    Sprite* sprite_ = nullptr;  // the object's sprite, found once (components live as long as their object)
    size_t registryIndex_ = 0;
    bool registered_ = false;
};

// Every active animator of a world.
class Animation {
public:
    explicit Animation(World& world) : world_(world) {}
    void Advance(double dt);
    void Register(Animator& a);
    void Unregister(Animator& a);
    World& world() { return world_; }

private:
    World& world_;
    std::vector<Animator*> animators_;  // null where one left during an advance
    bool dirty_ = false;
};

}  // namespace engine
