/*
 * Runs animation state machines and puts the resulting frame on each object's sprite.
 * Animation::Advance steps the registered animators; each one takes at most one transition,
 * updates its clip choice, moves its time on, fires the events it crossed and applies the frame.
 * Setting a parameter does not switch state by itself: it only marks the transitions or the choice
 * as due for the next Advance. Awake has to fill the values before parameters can be set. Events
 * run other components' code, which may destroy the object, so its id is resolved again after
 * them.
 */
#include "engine/animation.h"

#include <cmath>
#include <limits>

#include "engine/class_info.h"
#include "engine/sprite.h"
#include "engine/world.h"

namespace engine {

void Animator::Describe(ClassBuilder<Animator>& c) {
    c.Name("Animator");
    c.Field("controller", &Animator::controller);
    c.Field("speed", &Animator::speed).Range(0, 100);  // a faster clip would fire its events thousands of times a step
}

// --- Parameters ---

int Animator::Parameter(std::string_view name, ParamKind kind) const {
    const AnimatorController* ctl = controller.controller;
    int i = -1;
    if (ctl) {
        // Behaviours set the same few parameters every frame.
        uint32_t h = 2166136261u;
        // An FNV-1a hash of the name picks the slot; names that share a slot overwrite each
        // other's hint.
        for (char ch : name) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
        int8_t& hint = hints_[h % kHintSlots];
        if (hint >= 0 && static_cast<size_t>(hint) < ctl->parameters.size() &&
            ctl->parameters[static_cast<size_t>(hint)].name == name) {
            i = hint;
        } else {
            i = ctl->ParameterIndex(name);
            // Hints are int8_t, so a parameter at index 128 or above is searched for each time.
            if (i >= 0 && i < 128) hint = static_cast<int8_t>(i);
        }
    }
    // Without a controller i is still -1, so the first test also keeps ctl from being
    // dereferenced. A parameter of another kind is reported like a missing one.
    if (i < 0 || ctl->parameters[static_cast<size_t>(i)].kind != kind) {
        const char* kindName = kind == ParamKind::Bool ? "bool" : kind == ParamKind::Int ? "int" : "float";
        gameObject().world().log().Error("animator of \"" + gameObject().name() + "\" has no " + kindName +
                                             " parameter \"" + std::string(name) + "\"",
                                         "anim-param:" + controller.name + ":" + std::string(name));
        return -1;
    }
    return i;
}

// Parameters from the 64th on share the last bit.
uint64_t Animator::Bit(int parameter) { return parameter < 0 ? 0 : 1ull << (parameter < 63 ? parameter : 63); }

// Stores the value and marks only the work that depends on it. A failed lookup (-1), or a call
// before Awake has filled values_, is ignored.
void Animator::SetValue(int i, float value) {
    if (i < 0 || static_cast<size_t>(i) >= values_.size()) return;
    float& v = values_[static_cast<size_t>(i)];
    if (v == value) return;
    v = value;
    // Parameters that share the last bit can cause a needless look, but not a missed one.
    if (transitionReads_ & Bit(i)) transitionsDue_ = true;
    if (choiceReads_ & Bit(i)) choiceDue_ = true;
}

// Every kind is kept as a float, a bool as 1 or 0, so conditions compare one type.
void Animator::SetBool(std::string_view name, bool value) { SetValue(Parameter(name, ParamKind::Bool), value ? 1.0f : 0.0f); }

void Animator::SetFloat(std::string_view name, float value) { SetValue(Parameter(name, ParamKind::Float), value); }

void Animator::SetInteger(std::string_view name, int value) {
    SetValue(Parameter(name, ParamKind::Int), static_cast<float>(value));
}

bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, ParamKind::Bool);
    return i >= 0 && static_cast<size_t>(i) < values_.size() && values_[static_cast<size_t>(i)] != 0.0f;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, ParamKind::Float);
    return i >= 0 && static_cast<size_t>(i) < values_.size() ? values_[static_cast<size_t>(i)] : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, ParamKind::Int);
    return i >= 0 && static_cast<size_t>(i) < values_.size() ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

const std::string& Animator::stateName() const {
    static const std::string none;
    const AnimatorController* ctl = controller.controller;
    if (!ctl || state_ < 0) return none;
    return ctl->states[static_cast<size_t>(state_)].name;
}

// Divides the clip's length evenly among its frames. With 4 frames over 2.0 s, time 2.75 in a
// looping clip wraps to 0.75 and gives 0.75 / 2.0 * 4 = 1.5, frame 1. A clip that does not loop
// stops at 2.0, which gives 4 and is held to the last frame, 3.
size_t Animator::FrameIndex() const {
    if (!clip_ || clip_->frames.empty()) return kNoFrame;
    double len = clip_->length;
    double t = clip_->loop ? std::fmod(time_, len) : std::fmin(time_, len);
    size_t n = clip_->frames.size();
    size_t i = static_cast<size_t>(t / len * static_cast<double>(n));
    return i >= n ? n - 1 : i;
}

const std::string& Animator::currentFrame() const {
    static const std::string none;
    size_t i = FrameIndex();
    return i == kNoFrame ? none : clip_->frames[i];
}

// --- Lifecycle ---

void Animator::Awake() {
    sprite_ = gameObject().GetComponent<Sprite>();
    const AnimatorController* ctl = controller.controller;
    values_.clear();
    transitionsDue_ = choiceDue_ = true;
    if (!ctl) return;
    for (const AnimatorParameter& p : ctl->parameters) values_.push_back(p.value);
    // Cleared from its all-ones start, then gathers the parameters of all transitions, so that
    // other parameters trigger no look.
    transitionReads_ = 0;
    for (const AnimatorTransition& t : ctl->transitions)
        for (const AnimatorCondition& c : t.conditions) transitionReads_ |= Bit(c.parameter);
    // Comes last because entering a state chooses a clip, which reads values_.
    if (!ctl->states.empty()) Enter(ctl->entry);
}

void Animator::OnEnable() {
    if (!registered_) gameObject().world().animation().Register(*this);
}

void Animator::OnDisable() {
    if (registered_) gameObject().world().animation().Unregister(*this);
}

// Harmless after an earlier OnDisable, since registered_ is false by then.
void Animator::OnDestroy() { OnDisable(); }

// --- Advance ---

bool Animator::Holds(const AnimatorCondition& c) const {
    // A condition on a parameter that does not exist fails, so its transition cannot be taken.
    if (c.parameter < 0 || static_cast<size_t>(c.parameter) >= values_.size()) return false;
    float v = values_[static_cast<size_t>(c.parameter)];
    switch (c.op) {
        case AnimatorCondition::Op::IsTrue: return v != 0.0f;
        case AnimatorCondition::Op::IsFalse: return v == 0.0f;
        case AnimatorCondition::Op::Greater: return v > c.value;
        case AnimatorCondition::Op::Less: return v < c.value;
        case AnimatorCondition::Op::Equals: return v == c.value;
        case AnimatorCondition::Op::NotEquals: return v != c.value;
    }
    return false;
}

// A state's fixed clip wins; otherwise the clip whose direction lies nearest to the (x, y)
// parameters is taken from the chosen set.
const AnimationClip* Animator::ChooseClip() const {
    const AnimatorController* ctl = controller.controller;
    const AnimatorState& s = ctl->states[static_cast<size_t>(state_)];
    if (s.clip) return s.clip;
    const std::vector<DirectionalClip>* set = &s.clips;
    if (s.choiceSet >= 0) {
        // The parameter's value, cut to an integer, is the key; a value without a set of its own
        // falls back to the state's plain clips.
        auto it = s.sets.find(static_cast<int>(values_[static_cast<size_t>(s.choiceSet)]));
        if (it != s.sets.end()) set = &it->second;
    }
    if (set->empty()) return clip_;
    float x = s.choiceX >= 0 ? values_[static_cast<size_t>(s.choiceX)] : 0.0f;
    float y = s.choiceY >= 0 ? values_[static_cast<size_t>(s.choiceY)] : 0.0f;
    if (x == 0.0f && y == 0.0f) {
        // No direction: keep facing the way the clip of this set faced.
        for (const DirectionalClip& d : *set)
            if (d.clip == clip_) return clip_;
        // On entry clip_ has just been cleared, so the first clip of the set normally serves as
        // the default direction.
        return (*set)[0].clip;
    }
    const DirectionalClip* best = &(*set)[0];
    float bestDist = 1e30f;
    for (const DirectionalClip& d : *set) {
        float dx = d.at.x - x, dy = d.at.y - y;
        float dist = dx * dx + dy * dy;
        // Strictly less, so the earlier clip wins a tie: for input (1, 1), clips at (1, 0) and (0,
        // 1) are both at squared distance 1, and the first listed is kept.
        if (dist < bestDist) {
            bestDist = dist;
            best = &d;
        }
    }
    return best->clip;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0.0;
    fresh_ = true;
    // Cleared before ChooseClip, so the old state's clip does not influence the choice.
    clip_ = nullptr;
    endReached_ = false;
    const AnimatorState& s = controller.controller->states[static_cast<size_t>(state)];
    // An unused choice parameter is negative and adds no bit.
    choiceReads_ = Bit(s.choiceX) | Bit(s.choiceY) | Bit(s.choiceSet);
    SetClip(ChooseClip());
    // Advance cleared this flag before it took the transition; setting it again lets the new
    // state's own transitions be tried on the next Advance.
    transitionsDue_ = true;
    choiceDue_ = false;  // just chosen
    ApplyFrame();
}

// Leaves time_ alone, so a change of direction within a state carries on at the same moment
// instead of restarting the cycle.
void Animator::SetClip(const AnimationClip* clip) {
    if (clip == clip_) return;
    clip_ = clip;
    endReached_ = false;
    transitionsDue_ = true;  // those waiting for the end wait for this clip's
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool fromInclusive) {
    if (clip.events.empty()) return;
    // Windows (from, to] shifted by a hair, so that steps of 1/60 s summed
    // in floating point land an event at 1.0 s on the step that reaches it,
    // and never fire it twice.
    constexpr double kHair = 1e-6;
    from += kHair;
    to += kHair;
    double len = clip.length;
    World& w = gameObject().world();
    ObjectId self = gameObject().id();
    auto fire = [&](const AnimationEvent& e) {
        // Resolved before each event, because the handler of the one before may have destroyed the
        // object.
        GameObject* o = slots::Resolve(self);
        if (!o) return;
        w.SendMessage(*o, e.operation, e.argument);
    };
    // Just below zero, so that an event at time 0 fires on entry.
    if (fromInclusive) from = -kHair;
    // A length of zero must not reach the loop below, which divides by it and steps by it.
    if (!clip.loop || len <= 0.0) {
        for (const AnimationEvent& e : clip.events) {
            bool after = fromInclusive ? e.time >= from : e.time > from;
            if (after && e.time <= to) fire(e);
        }
        return;
    }
    // Looping: walk through every pass crossed in (from, to].
    double passStart = std::floor(from / len) * len;
    while (passStart <= to) {
        for (const AnimationEvent& e : clip.events) {
            double t = passStart + e.time;
            bool after = t > from;
            if (after && t <= to) fire(e);
        }
        passStart += len;
        if (!slots::Resolve(self)) return;
    }
}

// The first transition (any state first) whose conditions hold.
bool Animator::TakeTransition() {
    const AnimatorController* ctl = controller.controller;
    // Pass 0 tries the transitions from any state, pass 1 those of the current state; within a
    // pass the controller's order decides.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : ctl->transitions) {
            bool fromAny = t.from < 0;
            if ((pass == 0) != fromAny) continue;
            if (!fromAny && t.from != state_) continue;
            // Without this, an any-state transition whose conditions stay true would keep
            // restarting its own target.
            if (fromAny && t.to == state_ && !t.canTransitionToSelf) continue;
            // The margin must match the end test in Advance: that test asks for a look only once
            // per clip, and a stricter one here could let it pass unused. In a looping clip time_
            // keeps growing, so this holds from the end of the first pass onward.
            if (t.atEnd && (!clip_ || time_ + 1e-6 < clip_->length)) continue;
            bool ok = true;
            for (const AnimatorCondition& c : t.conditions)
                if (!Holds(c)) {
                    ok = false;
                    break;
                }
            if (!ok) continue;
            Enter(t.to);
            return true;
        }
    }
    return false;
}

void Animator::Advance(double dt) {
    const AnimatorController* ctl = controller.controller;
    if (!ctl || state_ < 0 || ctl->states.empty()) return;

    // What the transitions and the choice read is as it was when they were
    // last looked at: they would find the same again.
    if (transitionsDue_) {
        // Cleared before the call, since Enter sets it again for the new state.
        transitionsDue_ = false;
        TakeTransition();
    }
    if (choiceDue_) {
        // A choice follows its direction parameters within the state.
        choiceDue_ = false;
        SetClip(ChooseClip());
    }
    if (!clip_) return;

    double from = time_;
    double to = time_ + dt * speed;
    bool inclusive = fresh_;
    fresh_ = false;
    time_ = to;
    if (!endReached_ && time_ + 1e-6 >= clip_->length) {
        endReached_ = true;  // the transitions waiting for the end may go now
        transitionsDue_ = true;
    }
    ObjectId self = gameObject().id();
    // Once a clip that does not loop is over, its window is empty: with length 1.0, a step from
    // 1.5 to 1.6 looks for events after 1.5 and up to 1.0.
    FireEvents(*clip_, from, clip_->loop ? to : std::fmin(to, static_cast<double>(clip_->length)), inclusive);
    if (!slots::Resolve(self)) return;
    ApplyFrame();
}

void Animator::ApplyFrame() {
    // Tries again here in case the sprite was not there at Awake.
    if (!sprite_) sprite_ = gameObject().GetComponent<Sprite>();
    if (!sprite_) return;
    if (clip_ == shownClip_ && time_ >= shownFrom_ && time_ < shownUntil_) return;  // the same frame
    size_t i = FrameIndex();
    // The frame's share of this pass, kept a hair inside its edges, where
    // the index is the same without working it out again.
    constexpr double kHair = 1e-7;
    constexpr double kForever = std::numeric_limits<double>::infinity();
    // With no frame to show, the answer holds at any time until the clip changes.
    shownFrom_ = -kForever;
    shownUntil_ = kForever;
    if (i != kNoFrame) {
        double len = clip_->length;
        double share = len / static_cast<double>(clip_->frames.size());
        double pass = clip_->loop ? time_ - std::fmod(time_, len) : 0.0;
        // For a looping clip of 1.0 s with 4 frames at time 2.3, the pass starts at 2.0 and frame
        // 1 holds from 2.25 to 2.5, less the hair at each end.
        shownFrom_ = pass + static_cast<double>(i) * share + kHair;
        // The last frame of a clip that does not loop stays up, so its window has no end.
        bool last = !clip_->loop && i + 1 == clip_->frames.size();
        if (!last) shownUntil_ = pass + static_cast<double>(i + 1) * share - kHair;
    }
    if (clip_ == shownClip_ && i == shownFrame_) return;
    shownClip_ = clip_;
    shownFrame_ = i;
    sprite_->SetFrame(i == kNoFrame ? std::string() : clip_->frames[i]);
}

// --- The system ---

void Animation::Register(Animator& a) {
    // The stored index lets Unregister find the slot without a search.
    a.registryIndex_ = animators_.size();
    a.registered_ = true;
    animators_.push_back(&a);
}

void Animation::Unregister(Animator& a) {
    size_t i = a.registryIndex_;
    a.registered_ = false;
    if (i >= animators_.size() || animators_[i] != &a) return;
    animators_[i] = nullptr;  // compacted after the advance, so the loop stays valid
    dirty_ = true;
}

void Animation::Advance(double dt) {
    // The count is fixed first, so animators registered during the loop wait for the next advance;
    // indexing also survives the vector growing.
    size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        world_.Guard(*a, "Advance", [a, dt] { a->Advance(dt); });
    }
    if (!dirty_) return;
    // Closes the gaps in order and renews each index: with [A, null, C], C moves to slot 1 and its
    // registryIndex_ becomes 1, or a later Unregister would miss it.
    size_t j = 0;
    for (size_t i = 0; i < animators_.size(); ++i)
        if (animators_[i]) {
            animators_[i]->registryIndex_ = j;
            animators_[j++] = animators_[i];
        }
    animators_.resize(j);
    dirty_ = false;
}

}  // namespace engine
