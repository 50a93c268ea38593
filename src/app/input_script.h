// Scripted input for headless runs: a JSON list of events, each with a time
// `at` in unscaled seconds since start (60 steps per second):
//   {"at": 0.0, "click": "PlayButton"}                      press a UI button by its object name
//   {"at": 1.0, "axis": {"Horizontal": 0.6, "Vertical": 0.8}} held until changed
//   {"at": 2.0, "down": "Attack"}   {"at": 2.5, "up": "Attack"}  a "down" while down presses
//                                                               it again (a lift within one step)
//   {"at": 3.0, "tap": "Change"}                               down for one step
// An event takes effect at the first step whose time is at or after `at`.
// Axis and button names must be the game's, and a click must name a UI
// button of the level data; a problem is refused with one line that names
// the file, the line and the event:
//   walk.json:3: event 2: down: unknown button "Atack" (the buttons are Attack and Change)
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/field_types.h"
#include "engine/input.h"
#include "engine/json_document.h"

namespace engine {
class World;
}

namespace app {

struct ScriptEvent {
    double at = 0.0;
    enum class Kind { Click, Axis, Down, Up, Tap } kind = Kind::Click;
    std::string name;                                // button or object name
    std::vector<std::pair<std::string, float>> axes;  // for Axis
};

// The names a script may use. An empty list of clicks allows any.
struct ScriptNames {
    std::vector<std::string> axes, buttons, clicks;
};

// The game's axes and buttons, and the objects of `world`'s level data
// that carry a UI button.
ScriptNames GameScriptNames(const engine::World& world);

// Reads a script; returns "" or the one line. Linear in its length.
std::string ParseInputScript(const engine::JsonDocument& doc, const ScriptNames& names, std::vector<ScriptEvent>& out);
std::string LoadInputScript(const std::string& file, const ScriptNames& names, std::vector<ScriptEvent>& out);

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
