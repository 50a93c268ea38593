// Reading input scripts through the engine's typed reader, and feeding
// their events to the input state at their steps (see input_script.h).
#include "app/input_script.h"

#include <algorithm>
#include <optional>

#include "engine/object.h"
#include "engine/struct_reader.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/scene_contract.h"

namespace app {

using engine::Json;

namespace {

// An event as the script writes it: a time and exactly one thing done.
struct EventFile {
    double at = 0.0;
    std::optional<std::string> click, down, up, tap;
    std::optional<engine::NamedList<float>> axis;
};

// Lays down the shape of one event for the typed reader. Names are tested here just for being
// non-empty; whether the game knows them is tested in ParseInputScript, which has the lists.
void Describe(engine::StructBuilder<EventFile>& s) {
    s.Field("at", &EventFile::at).Required().AtLeast(0);
    s.Field("click", &EventFile::click);
    s.Field("axis", &EventFile::axis).Range(-1, 1);
    s.Field("down", &EventFile::down);
    s.Field("up", &EventFile::up);
    s.Field("tap", &EventFile::tap);
    s.Check([](const EventFile& e) -> std::string {
        // Each has_value counts as 0 or 1, so the sum is the number of actions given. An event
        // with both down and up adds up to 2 and is refused, as is one with a time alone, which
        // adds up to 0.
        int kinds = e.click.has_value() + e.axis.has_value() + e.down.has_value() + e.up.has_value() + e.tap.has_value();
        if (kinds != 1) return "needs exactly one of click, axis, down, up or tap";
        for (const auto* name : {&e.click, &e.down, &e.up, &e.tap})
            if (name->has_value() && (*name)->empty()) return "needs a name";
        if (e.axis && e.axis->empty()) return "axis: needs {\"Name\": value, ...}";
        return "";
    });
}

bool Known(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Joins names for an error message and cuts the list at eight. Two names give "Attack and Change";
// nine give the first eight with commas and then ", ...", without an "and", since the last name is
// not reached.
std::string List(const std::vector<std::string>& names) {
    std::string s;
    for (size_t i = 0; i < names.size() && i < 8; ++i)
        s += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return names.size() > 8 ? s + ", ..." : s;
}

// Walks the object and its children depth first. A name carried by several buttons is listed once,
// so the messages built from the list don't repeat it.
void CollectButtons(const engine::GameObject& o, std::vector<std::string>& out) {
    if (o.GetComponent<engine::Button>() && !Known(out, o.name())) out.push_back(o.name());
    for (const engine::GameObject* child : o.children()) CollectButtons(*child, out);
}

}  // namespace

ScriptNames GameScriptNames(const engine::World& world) {
    ScriptNames names;
    names.axes = {game::kAxisHorizontal, game::kAxisVertical};
    names.buttons = {game::kButtonAttack, game::kButtonChange};
    // Templates are searched as well as scenes, so a script may click a button that no scene holds
    // yet.
    for (const auto& [name, t] : world.templates()) CollectButtons(*t, names.clicks);
    for (const engine::Scene& scene : world.scenes())
        for (const engine::GameObject* root : scene.roots) CollectButtons(*root, names.clicks);
    return names;
}

// Checks and converts the events one by one and stops at the first problem, so the message
// concerns the earliest bad event in the file. On success the list is in time order, which
// ScriptedInput relies on.
std::string ParseInputScript(const engine::JsonDocument& doc, const ScriptNames& names, std::vector<ScriptEvent>& out) {
    out.clear();
    engine::PlainContext context;
    engine::StructReader r(doc, context);
    const Json& j = doc.root;
    try {
        if (!j.is_array()) r.Fail(j, "expected a list of events, got " + engine::ShortValue(j));
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            EventFile f;
            r.Read(j[i], f, "event " + std::to_string(i));
            r.Place("event " + std::to_string(i));
            ScriptEvent ev;
            ev.at = f.at;
            // Does nothing when the field is absent. The reader's check has let through exactly
            // one action per event, so of the three calls below and the click and axis blocks just
            // one fills in the event.
            auto button = [&](const std::optional<std::string>& name, const char* key, ScriptEvent::Kind kind) {
                if (!name) return;
                if (!Known(names.buttons, *name))
                    r.FailAt(j[i][key], key,
                             "unknown button \"" + engine::ShortText(*name) + "\" (the buttons are " + List(names.buttons) + ")");
                ev.kind = kind;
                ev.name = *name;
            };
            button(f.down, "down", ScriptEvent::Kind::Down);
            button(f.up, "up", ScriptEvent::Kind::Up);
            button(f.tap, "tap", ScriptEvent::Kind::Tap);
            if (f.click) {
                // With an empty list of clicks any non-empty name passes; otherwise the name must
                // be in it.
                if (!names.clicks.empty() && !Known(names.clicks, *f.click))
                    r.FailAt(j[i]["click"], "click",
                             "no UI button named \"" + engine::ShortText(*f.click) + "\" (the buttons are " +
                                 List(names.clicks) + ")");
                ev.kind = ScriptEvent::Kind::Click;
                ev.name = *f.click;
            }
            if (f.axis) {
                ev.kind = ScriptEvent::Kind::Axis;
                for (const auto& [name, value] : *f.axis) {
                    if (!Known(names.axes, name))
                        r.FailAt(j[i]["axis"][name], "axis",
                                 "unknown axis \"" + engine::ShortText(name) + "\" (the axes are " + List(names.axes) + ")");
                    ev.axes.emplace_back(name, value);
                }
            }
            out.push_back(std::move(ev));
        }
    } catch (const engine::DataError& e) {
        // Events before the bad one were already added; dropping them keeps a caller from playing
        // half a script.
        out.clear();
        return e.message;
    }
    auto earlier = [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; };
    // The sort is stable so that events with equal times keep the order they were written in, as a
    // down and an up at 2.0 must. A script already in order, the usual case, costs one pass.
    if (!std::is_sorted(out.begin(), out.end(), earlier)) std::stable_sort(out.begin(), out.end(), earlier);
    return "";
}

// Gives a file that cannot be read the same one-line answer as a bad script. In that case the
// parser has not run, and the caller's list keeps what it held.
std::string LoadInputScript(const std::string& file, const ScriptNames& names, std::vector<ScriptEvent>& out) {
    try {
        return ParseInputScript(engine::ReadDocument(file), names, out);
    } catch (const engine::DataError& e) {
        return e.message;
    }
}

ScriptedInput::ScriptedInput(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

void ScriptedInput::Add(const ScriptEvent& e) {
    // The search starts at the next unplayed event, so the insertion cannot shift the played ones
    // and the index stays right. Among equal times the new event goes last: added at 1 to times 0,
    // 1, 1, 2, it lands fourth.
    auto pos = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), e,
                                [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    events_.insert(pos, e);
}

void ScriptedInput::Feed(engine::Input& input, uint64_t, double unscaledTime) {
    // Taps of the previous step are lifted before new events are applied. That makes a tap last
    // one step, and lets a tap of the same button in this step count as a new press.
    for (const std::string& t : taps_) input.SetButton(t, false);
    taps_.clear();
    // The small slack covers rounding in the step times; without it an event at a step's exact
    // time could slip to the next step. Events that have come due together are all applied in this
    // step, in list order.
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
                // Remembered for release at the next Feed; until then finished() stays false, even
                // when no event is left.
                taps_.push_back(e.name);
                break;
        }
    }
}

}  // namespace app
