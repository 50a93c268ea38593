// Scripted input for headless runs: a JSON list of events, each with a time
// `at` in unscaled seconds since start (60 steps per second):
//   {"at": 0.0, "click": "PlayButton"}                      press a UI button by its object name
//   {"at": 1.0, "axis": {"Horizontal": 0.6, "Vertical": 0.8}} held until changed
//   {"at": 2.0, "down": "Attack"}   {"at": 2.5, "up": "Attack"}  a "down" while down presses
//                                                               it again (a lift within one step)
//   {"at": 3.0, "tap": "Change"}                               down for one step
// An event takes effect at the first step whose time is at or after `at`.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/field_types.h"
#include "engine/input.h"

namespace app {

struct ScriptEvent {
    double at = 0.0;
    enum class Kind { Click, Axis, Down, Up, Tap } kind = Kind::Click;
    std::string name;                                // button or object name
    std::vector<std::pair<std::string, float>> axes;  // for Axis
};

// Reads a script; returns "" or one line naming the event and the problem.
std::string ParseInputScript(const engine::Json& j, std::vector<ScriptEvent>& out);
std::string LoadInputScript(const std::string& file, std::vector<ScriptEvent>& out);

class ScriptedInput : public engine::InputSource {
public:
    explicit ScriptedInput(std::vector<ScriptEvent> events);
    void Feed(engine::Input& input, uint64_t frame, double unscaledTime) override;
    // Adds events (a --play click, say) before the run starts.
    void Add(const ScriptEvent& e);
    bool finished() const { return next_ >= events_.size() && taps_.empty(); }

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    std::vector<std::string> taps_;  // released at the next step
};

}  // namespace app
