// Reading recorded device events (see device_script.h).
#include "frontend/logic/device_script.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

// One event's kind and action; "" or the problem.
std::string ReadAction(const engine::Json& e, DeviceEvent& ev) {
    int kinds = 0;
    for (const char* k : {"finger", "mouse", "key", "app"}) kinds += e.contains(k) ? 1 : 0;
    if (kinds != 1) return "needs one of \"finger\", \"mouse\", \"key\" or \"app\"";
    if (e.contains("app")) {
        ev.kind = DeviceEvent::Kind::App;
        std::string a = e["app"].is_string() ? e["app"].get<std::string>() : "";
        if (a == "background") ev.action = DeviceEvent::Action::Background;
        else if (a == "foreground") ev.action = DeviceEvent::Action::Foreground;
        else return "\"app\" must be \"background\" or \"foreground\"";
        return "";
    }
    ev.kind = e.contains("finger") ? DeviceEvent::Kind::Finger
              : e.contains("mouse") ? DeviceEvent::Kind::Mouse
                                    : DeviceEvent::Kind::Key;
    const engine::Json& action = ev.kind == DeviceEvent::Kind::Finger  ? e["finger"]
                                 : ev.kind == DeviceEvent::Kind::Mouse ? e["mouse"]
                                                                       : e["key"];
    std::string a = action.is_string() ? action.get<std::string>() : "";
    if (a == "down") ev.action = DeviceEvent::Action::Down;
    else if (a == "move" && ev.kind != DeviceEvent::Kind::Key) ev.action = DeviceEvent::Action::Move;
    else if (a == "up") ev.action = DeviceEvent::Action::Up;
    else if (ev.kind == DeviceEvent::Kind::Key) return "a key's action must be \"down\" or \"up\"";
    else return "the action must be \"down\", \"move\" or \"up\"";
    return "";
}

}  // namespace

std::string ParseDeviceScript(const engine::Json& j, std::vector<DeviceEvent>& out) {
    if (!j.is_array()) return "device script: expected a list of events";
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const engine::Json& e = j[i];
        std::string where = "device script: event " + std::to_string(i) + ": ";
        if (!e.is_object()) return where + "expected an object";
        if (e.size() == 1 && e.contains("comment")) continue;  // a note for the reader
        if (!e.contains("at") || !e["at"].is_number() || !(e["at"].get<double>() >= 0.0))
            return where + "needs \"at\", a time in seconds of 0 or more";
        DeviceEvent ev;
        ev.at = e["at"].get<double>();
        std::string problem = ReadAction(e, ev);
        if (!problem.empty()) return where + problem;
        if (ev.kind == DeviceEvent::Kind::Finger) {
            if (!e.contains("id") || !e["id"].is_number_integer()) return where + "a finger needs a whole-number \"id\"";
            ev.id = e["id"].get<int>();
        }
        if (ev.kind == DeviceEvent::Kind::Key) {
            if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
                return where + "a key needs its \"name\" (SDL's, such as \"Return\")";
            ev.key = e["name"].get<std::string>();
        }
        bool pointer = ev.kind == DeviceEvent::Kind::Finger || ev.kind == DeviceEvent::Kind::Mouse;
        bool needsPlace = pointer && (ev.action != DeviceEvent::Action::Up || ev.kind == DeviceEvent::Kind::Mouse);
        for (const char* k : {"x", "y"}) {
            if (!e.contains(k)) {
                if (needsPlace) return where + "needs \"" + k + "\", 0 to 1 across the window";
                continue;
            }
            if (!pointer) return where + "unknown key \"" + k + "\"";
            if (!e[k].is_number() || e[k].get<float>() < 0.0f || e[k].get<float>() > 1.0f)
                return where + "\"" + k + "\" must lie in 0..1";
            (k[0] == 'x' ? ev.x : ev.y) = e[k].get<float>();
        }
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& k = it.key();
            bool known = k == "at" || k == "comment" || k == "x" || k == "y" ||
                         (k == "finger" && ev.kind == DeviceEvent::Kind::Finger) ||
                         (k == "id" && ev.kind == DeviceEvent::Kind::Finger) ||
                         (k == "mouse" && ev.kind == DeviceEvent::Kind::Mouse) ||
                         ((k == "key" || k == "name") && ev.kind == DeviceEvent::Kind::Key) ||
                         (k == "app" && ev.kind == DeviceEvent::Kind::App);
            if (!known) return where + "unknown key \"" + k + "\"";
        }
        out.push_back(ev);
    }
    std::stable_sort(out.begin(), out.end(), [](const DeviceEvent& a, const DeviceEvent& b) { return a.at < b.at; });
    return "";
}

}  // namespace frontend
