#include "app/input_script.h"

#include <algorithm>
#include <cmath>

#include "engine/level_data.h"

namespace app {

using engine::Json;

std::string ParseInputScript(const Json& j, std::vector<ScriptEvent>& out) {
    if (!j.is_array()) return "input script: expected a list of events";
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        std::string where = "input script: event " + std::to_string(i) + ": ";
        if (!e.is_object()) return where + "expected an object";
        if (!e.contains("at") || !e["at"].is_number() || !(e["at"].get<double>() >= 0.0) ||
            !std::isfinite(e["at"].get<double>()))
            return where + "needs \"at\", a time in seconds of 0 or more";
        ScriptEvent ev;
        ev.at = e["at"].get<double>();
        int kinds = 0;
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& k = it.key();
            if (k == "at" || k == "comment") continue;
            ++kinds;
            if (k == "click" || k == "down" || k == "up" || k == "tap") {
                if (!it.value().is_string() || it.value().get<std::string>().empty())
                    return where + "\"" + k + "\" needs a name";
                ev.name = it.value().get<std::string>();
                ev.kind = k == "click" ? ScriptEvent::Kind::Click
                          : k == "down" ? ScriptEvent::Kind::Down
                          : k == "up"   ? ScriptEvent::Kind::Up
                                        : ScriptEvent::Kind::Tap;
            } else if (k == "axis") {
                if (!it.value().is_object() || it.value().empty())
                    return where + "\"axis\" needs {\"Name\": value, ...}";
                ev.kind = ScriptEvent::Kind::Axis;
                for (auto a = it.value().begin(); a != it.value().end(); ++a) {
                    if (!a.value().is_number()) return where + "axis \"" + a.key() + "\" needs a number";
                    float v = a.value().get<float>();
                    if (v < -1.0f || v > 1.0f) return where + "axis \"" + a.key() + "\" must lie in -1..1";
                    ev.axes.emplace_back(a.key(), v);
                }
            } else {
                return where + "unknown key \"" + k + "\" (use click, axis, down, up or tap)";
            }
        }
        if (kinds != 1) return where + "needs exactly one of click, axis, down, up or tap";
        out.push_back(std::move(ev));
    }
    std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return "";
}

std::string LoadInputScript(const std::string& file, std::vector<ScriptEvent>& out) {
    try {
        std::string problem = ParseInputScript(engine::ReadJsonFile(file), out);
        return problem.empty() ? "" : file + ": " + problem;
    } catch (const engine::DataError& e) {
        return e.message;
    }
}

ScriptedInput::ScriptedInput(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

void ScriptedInput::Add(const ScriptEvent& e) {
    auto pos = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e,
                                [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    events_.insert(pos, e);
}

void ScriptedInput::Feed(engine::Input& input, uint64_t, double unscaledTime) {
    for (const std::string& t : taps_) input.SetButton(t, false);
    taps_.clear();
    while (next_ < events_.size() && events_[next_].at <= unscaledTime + 1e-9) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Click: input.Click(e.name); break;
            case ScriptEvent::Kind::Axis:
                for (const auto& [name, v] : e.axes) input.SetAxis(name, v);
                break;
            case ScriptEvent::Kind::Down:
                // Down again while down: lifted and pressed within one step.
                if (input.HeldBySource(e.name)) input.PressAgain(e.name);
                input.SetButton(e.name, true);
                break;
            case ScriptEvent::Kind::Up: input.SetButton(e.name, false); break;
            case ScriptEvent::Kind::Tap:
                input.SetButton(e.name, true);
                taps_.push_back(e.name);
                break;
        }
    }
}

}  // namespace app
