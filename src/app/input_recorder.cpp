/*
 * Sits between the input state and another source, and writes down what that source changed. Feed
 * lets the inner source act first, then compares the input state with the values kept from the
 * step before and appends an event for each difference. ToJson turns the list into script form.
 * Within a step the order is clicks, axes, buttons, all with the same time.
 */
#include "app/input_recorder.h"

namespace app {

InputRecorder::InputRecorder(engine::InputSource& inner, std::vector<std::string> axes,
                             std::vector<std::string> buttons)
    : inner_(inner), axes_(std::move(axes)), buttons_(std::move(buttons)) {
    lastAxes_.assign(axes_.size(), 0.0f);
    lastButtons_.assign(buttons_.size(), false);
}

void InputRecorder::Feed(engine::Input& input, uint64_t frame, double unscaledTime) {
    // Clicks already pending before the inner source runs are not its own; counting them first
    // keeps them out of the recording.
    size_t clicksBefore = input.pendingClicks().size();
    inner_.Feed(input, frame, unscaledTime);
    for (size_t i = clicksBefore; i < input.pendingClicks().size(); ++i) {
        ScriptEvent e;
        e.at = unscaledTime;
        e.kind = ScriptEvent::Kind::Click;
        e.name = input.pendingClicks()[i];
        events_.push_back(e);
    }
    ScriptEvent axes;
    axes.at = unscaledTime;
    axes.kind = ScriptEvent::Kind::Axis;
    for (size_t i = 0; i < axes_.size(); ++i) {
        float v = input.GetAxisRaw(axes_[i]);
        // Last values start at 0, so a stick at rest records nothing. An axis at 0.6 for three
        // steps and then 0 gives two events.
        if (v != lastAxes_[i]) axes.axes.emplace_back(axes_[i], v);
        lastAxes_[i] = v;
    }
    if (!axes.axes.empty()) events_.push_back(axes);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        bool held = input.HeldBySource(buttons_[i]);
        // A press again while held is a second "down" (see input_script.h).
        bool again = held && lastButtons_[i] && input.PressedAgainBySource(buttons_[i]);
        // A held button is recorded once, unless it was pressed again; held is then true, so the
        // event becomes a second Down with no Up between.
        if (held == lastButtons_[i] && !again) continue;
        lastButtons_[i] = held;
        ScriptEvent e;
        e.at = unscaledTime;
        e.kind = held ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Up;
        e.name = buttons_[i];
        events_.push_back(e);
    }
}

engine::Json InputRecorder::ToJson() const {
    engine::Json out = engine::Json::array();
    for (const ScriptEvent& e : events_) {
        engine::Json j;
        j["at"] = e.at;
        switch (e.kind) {
            case ScriptEvent::Kind::Click: j["click"] = e.name; break;
            case ScriptEvent::Kind::Down: j["down"] = e.name; break;
            case ScriptEvent::Kind::Up: j["up"] = e.name; break;
            case ScriptEvent::Kind::Tap: j["tap"] = e.name; break;
            case ScriptEvent::Kind::Axis: {
                engine::Json a = engine::Json::object();
                for (const auto& [name, v] : e.axes) a[name] = v;
                j["axis"] = a;
                break;
            }
        }
        out.push_back(j);
    }
    return out;
}

}  // namespace app
