#include "frontend/logic/device_script.h"

#include <algorithm>
#include <cmath>

namespace frontend {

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
        bool finger = e.contains("finger"), mouse = e.contains("mouse");
        if (finger == mouse) return where + "needs one of \"finger\" or \"mouse\"";
        ev.kind = finger ? DeviceEvent::Kind::Finger : DeviceEvent::Kind::Mouse;
        const engine::Json& action = finger ? e["finger"] : e["mouse"];
        std::string a = action.is_string() ? action.get<std::string>() : "";
        if (a == "down") ev.action = DeviceEvent::Action::Down;
        else if (a == "move") ev.action = DeviceEvent::Action::Move;
        else if (a == "up") ev.action = DeviceEvent::Action::Up;
        else return where + "the action must be \"down\", \"move\" or \"up\"";
        if (finger) {
            if (!e.contains("id") || !e["id"].is_number_integer()) return where + "a finger needs a whole-number \"id\"";
            ev.id = e["id"].get<int>();
        }
        bool needsPlace = ev.action != DeviceEvent::Action::Up || mouse;
        for (const char* k : {"x", "y"}) {
            if (!e.contains(k)) {
                if (needsPlace) return where + "needs \"" + k + "\", 0 to 1 across the window";
                continue;
            }
            if (!e[k].is_number() || e[k].get<float>() < 0.0f || e[k].get<float>() > 1.0f)
                return where + "\"" + k + "\" must lie in 0..1";
            (k[0] == 'x' ? ev.x : ev.y) = e[k].get<float>();
        }
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& k = it.key();
            if (k != "at" && k != "finger" && k != "mouse" && k != "id" && k != "x" && k != "y" && k != "comment")
                return where + "unknown key \"" + k + "\"";
        }
        out.push_back(ev);
    }
    std::stable_sort(out.begin(), out.end(), [](const DeviceEvent& a, const DeviceEvent& b) { return a.at < b.at; });
    return "";
}

}  // namespace frontend
