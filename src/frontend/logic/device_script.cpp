// Reading recorded device events (see device_script.h).
#include "frontend/logic/device_script.h"

#include <algorithm>
#include <optional>

#include "engine/struct_reader.h"

namespace frontend {

namespace {

using engine::Json;

// An event as the script writes it.
struct DeviceEventFile {
    double at = 0.0;
    // Optional, so that Convert can tell a field left out from one given as 0 or as an empty text,
    // and can refuse a field that does not belong to the event's kind.
    std::optional<std::string> finger, mouse, key, app;
    std::optional<int> id;
    std::optional<float> x, y;
    std::optional<std::string> name;
};

void Describe(engine::StructBuilder<DeviceEventFile>& s) {
    s.Field("at", &DeviceEventFile::at).Required().AtLeast(0);
    s.Field("finger", &DeviceEventFile::finger);
    s.Field("mouse", &DeviceEventFile::mouse);
    s.Field("key", &DeviceEventFile::key);
    s.Field("app", &DeviceEventFile::app);
    s.Field("id", &DeviceEventFile::id);
    s.Field("x", &DeviceEventFile::x).Range(0, 1);
    s.Field("y", &DeviceEventFile::y).Range(0, 1);
    s.Field("name", &DeviceEventFile::name);
}

// The event's kind, action and place; "" or the problem ("field: ..." where a field is at fault).
std::string Convert(const DeviceEventFile& f, DeviceEvent& ev) {
    // Each has_value() counts as 0 or 1: an event with both "finger" and "key" gives 2, one with
    // only "at" gives 0, and both are refused. Past this check exactly one of the four is set, and
    // the branches below rely on that when they read f.key without testing it.
    int kinds = f.finger.has_value() + f.mouse.has_value() + f.key.has_value() + f.app.has_value();
    if (kinds != 1) return "needs one of \"finger\", \"mouse\", \"key\" or \"app\"";
    ev.at = f.at;
    if (f.app) {
        ev.kind = DeviceEvent::Kind::App;
        if (*f.app == "background") ev.action = DeviceEvent::Action::Background;
        else if (*f.app == "foreground") ev.action = DeviceEvent::Action::Foreground;
        else return "app: must be \"background\" or \"foreground\"";
    } else {
        ev.kind = f.finger ? DeviceEvent::Kind::Finger : f.mouse ? DeviceEvent::Kind::Mouse : DeviceEvent::Kind::Key;
        const char* field = f.finger ? "finger" : f.mouse ? "mouse" : "key";
        // Binds to the text inside f without copying it. The last choice needs no test of its own,
        // since app is ruled out by the branch and one kind is known to be set.
        const std::string& a = f.finger ? *f.finger : f.mouse ? *f.mouse : *f.key;
        if (a == "down") ev.action = DeviceEvent::Action::Down;
        else if (a == "move" && ev.kind != DeviceEvent::Kind::Key) ev.action = DeviceEvent::Action::Move;
        else if (a == "up") ev.action = DeviceEvent::Action::Up;
        else if (ev.kind == DeviceEvent::Kind::Key) return "key: a key's action must be \"down\" or \"up\"";
        else return std::string(field) + ": the action must be \"down\", \"move\" or \"up\"";
    }
    bool finger = ev.kind == DeviceEvent::Kind::Finger, key = ev.kind == DeviceEvent::Kind::Key;
    bool pointer = finger || ev.kind == DeviceEvent::Kind::Mouse;
    if (finger && !f.id) return "a finger needs a whole-number \"id\"";
    if (!finger && f.id) return "id: only a finger has one";
    if (key && (!f.name || f.name->empty())) return "a key needs its \"name\" (SDL's, such as \"Return\")";
    if (!key && f.name) return "name: only a key has one";
    // Only key and app events can get this far with a place. When both x and y are given, x is the
    // one reported.
    if (!pointer && (f.x || f.y)) return std::string(f.x ? "x" : "y") + ": only a finger or the mouse has a place";
    // A finger's "up" may leave out its place, but the mouse has to give one for every action,
    // "up" included.
    bool needsPlace = pointer && (ev.action != DeviceEvent::Action::Up || !finger);
    // Names the coordinate that is missing, or x when both are.
    if (needsPlace && (!f.x || !f.y)) return std::string("needs \"") + (f.x ? "y" : "x") + "\", 0 to 1 across the window";
    // Fields left out get plain values here, so a finger's "up" without a place comes out at 0, 0.
    ev.id = f.id.value_or(0);
    ev.key = f.name.value_or("");
    ev.x = f.x.value_or(0.0f);
    ev.y = f.y.value_or(0.0f);
    return "";
}

}  // namespace

// All or nothing: a DataError from any event empties out again, so a caller never gets the events
// that came before the bad one. Fail and FailAt must not return, because the lines after them take
// the checked condition for granted.
std::string ParseDeviceScript(const engine::JsonDocument& doc, std::vector<DeviceEvent>& out) {
    out.clear();
    engine::PlainContext context;
    engine::StructReader r(doc, context);
    const Json& j = doc.root;
    try {
        if (!j.is_array()) r.Fail(j, "expected a list of events, got " + engine::ShortValue(j));
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& e = j[i];
            // Skipped only when "comment" is the sole key; with any other key beside it the
            // element is read as an event. A note still uses up an index, so the numbers in
            // messages match positions in the list.
            if (e.is_object() && e.size() == 1 && e.contains("comment")) continue;  // a note for the reader
            DeviceEventFile f;
            std::string place = "event " + std::to_string(i);
            r.Read(e, f, place);
            DeviceEvent ev;
            std::string problem = Convert(f, ev);
            if (!problem.empty()) {
                r.Place(place);
                // Splits Convert's answer at the first ": ". For "id: only a finger has one" the
                // field is "id" and the failure is placed on that value with the rest as its text.
                // An answer without a field, such as the one for a missing id, is placed on the
                // whole event instead.
                size_t colon = problem.find(": ");
                std::string field = colon == std::string::npos ? "" : problem.substr(0, colon);
                if (field.empty() || !e.contains(field)) r.Fail(e, problem);
                r.FailAt(e[field], field, problem.substr(colon + 2));
            }
            out.push_back(ev);
        }
    } catch (const engine::DataError& e) {
        out.clear();
        return e.message;
    }
    // The sort has to be stable: a key's "down" and "up" may both be at 5.0, and swapping them
    // would change what the script does. It runs after the loop, so event numbers in messages
    // follow the file and not the times.
    std::stable_sort(out.begin(), out.end(), [](const DeviceEvent& a, const DeviceEvent& b) { return a.at < b.at; });
    return "";
}

std::string LoadDeviceScript(const std::string& file, std::vector<DeviceEvent>& out) {
    try {
        // ParseDeviceScript turns its own DataError into the returned text, so the catch below is
        // for ReadDocument. That call runs first, and when it throws, out is not touched.
        return ParseDeviceScript(engine::ReadDocument(file), out);
    } catch (const engine::DataError& e) {
        return e.message;
    }
}

}  // namespace frontend
