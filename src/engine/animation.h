// Animators: state machines from level data (assets.h) that pick the clip
// an object shows, fed by bool, float and int parameters that behaviours
// set. Clips advance in game time (frozen at time scale 0) and fire their
// events for every moment crossed since the last advance, once per pass of
// a looping clip, so a long step never skips a blow. The transitions are
// looked at again only when a parameter that they read took a new value,
// the state or clip changed, or the clip reached its end; the clip chosen
// by direction only when a parameter of the choice took a new value; the
// sprite's frame is set only when it changes.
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
    static constexpr size_t kNoFrame = static_cast<size_t>(-1);
    static constexpr size_t kHintSlots = 16;

    int Parameter(std::string_view name, ParamKind kind) const;
    void SetValue(int index, float value);
    static uint64_t Bit(int parameter);
    bool Holds(const AnimatorCondition& c) const;
    bool TakeTransition();
    void Enter(int state);
    void SetClip(const AnimationClip* clip);
    const AnimationClip* ChooseClip() const;
    void FireEvents(const AnimationClip& clip, double from, double to, bool fromInclusive);
    size_t FrameIndex() const;  // into the clip's frames, or kNoFrame
    void ApplyFrame();

    std::vector<float> values_;
    int state_ = -1;
    const AnimationClip* clip_ = nullptr;
    double time_ = 0.0;  // seconds in the state; double so that long loops keep their beat
    bool fresh_ = true;  // just entered: an event at 0 still fires
    // Something that a transition reads has changed since they were last
    // looked at: a value, the state, the clip, or the clip has reached its
    // end (endReached_); likewise for the choice of clip.
    bool transitionsDue_ = true;
    bool choiceDue_ = true;
    bool endReached_ = false;
    uint64_t transitionReads_ = ~0ull;  // the parameters that some transition reads, a bit each
    uint64_t choiceReads_ = ~0ull;      // the parameters the state's choice reads
    // Where a parameter name was last found, by a hash of the name; always
    // checked against the controller, so a wrong hint costs only a search.
    mutable int8_t hints_[kHintSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const AnimationClip* shownClip_ = nullptr;  // the frame last given to the sprite
    size_t shownFrame_ = kNoFrame;
    double shownFrom_ = 0.0, shownUntil_ = -1.0;  // times within which the clip shows that frame, for sure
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
