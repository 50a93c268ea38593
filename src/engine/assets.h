// Level data that is not objects: animation clips and controllers, sound
// definitions and sprite frames, by name. Read once at start (level_data.h);
// the loader checks every name that objects use against these tables.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"

namespace engine {

// An event of a clip: at `time` seconds into the clip it calls the named
// operation on the behaviours of the animated object.
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
    Arg argument;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;              // seconds
    bool loop = true;
    std::vector<std::string> frames;  // sprite frames, shown for equal shares of the length
    std::vector<AnimationEvent> events;
};

enum class ParamKind { Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    ParamKind kind = ParamKind::Float;
    float value = 0.0f;  // bools as 0/1, ints as whole numbers
};

// A condition of a transition: the parameter compared with a value.
struct AnimatorCondition {
    enum class Op { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };
    int parameter = -1;  // index into the controller's parameters
    Op op = Op::IsTrue;
    float value = 0.0f;
};

// A clip placed at a direction of a choice: the state shows the clip whose
// direction lies nearest to the direction parameters.
struct DirectionalClip {
    Vec2 at;
    const AnimationClip* clip = nullptr;
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;  // a single clip, or a choice:
    int choiceX = -1;                     // parameters giving the direction
    int choiceY = -1;
    int choiceSet = -1;                   // int parameter choosing a set of clips
    std::vector<DirectionalClip> clips;   // default set
    std::map<int, std::vector<DirectionalClip>> sets;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    bool atEnd = false;  // waits for the end of the current clip
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int entry = 0;

    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;
};

// A sound, as parameters of the frontend's synthesiser.
struct SoundDefinition {
    std::string name;
    Json parameters;
};

// A sprite frame: RGBA pixels, row by row from the top.
struct SpriteFrame {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBBAA
};

class Assets {
public:
    std::map<std::string, AnimationClip, std::less<>> clips;
    std::map<std::string, AnimatorController, std::less<>> controllers;
    std::map<std::string, SoundDefinition, std::less<>> sounds;
    std::map<std::string, SpriteFrame, std::less<>> frames;

    const AnimationClip* FindClip(std::string_view name) const;
    const AnimatorController* FindController(std::string_view name) const;
    bool HasSound(std::string_view name) const { return sounds.find(name) != sounds.end(); }
    const SpriteFrame* FindFrame(std::string_view name) const;
};

}  // namespace engine
