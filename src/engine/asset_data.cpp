// Reading the level data that is not objects: sprite frames from their text
// files, animation clips and controllers, and sound definitions. The JSON
// files are read through field tables (struct_reader.h) into their file
// formats below, then turned into the assets that animators play.
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "engine/assets.h"
#include "engine/level_loader_impl.h"
#include "engine/log.h"
#include "engine/sound_params.h"

namespace engine {

namespace {

// --- Sprites ---

// The palette of a sprite file, indexed by the character itself.
struct Palette {
    std::array<uint32_t, 256> colour{};
    // A separate flag is needed because "transparent" also stores a colour of 0; the colour alone
    // could not tell a transparent character from one the palette lacks.
    std::array<bool, 256> defined{};
};

// --- Animation files ---

struct EventFile {
    double time = 0.0;  // seconds into the clip
    std::string call;   // the operation
    Arg arg;
};

void Describe(StructBuilder<EventFile>& s) {
    s.Field("time", &EventFile::time).AtLeast(0);
    s.Field("call", &EventFile::call).Required();
    s.Field("arg", &EventFile::arg);
    s.Check([](const EventFile& e) { return e.call.empty() ? "call: needs an operation name" : ""; });
}

// The shortest clip: a looping clip fires its events once per pass, so a
// pass must not be vanishingly short.
constexpr double kMinClipLength = 0.001;

struct ClipFile {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<SpriteRef> frames;
    std::vector<EventFile> events;
};

void Describe(StructBuilder<ClipFile>& s) {
    s.Field("name", &ClipFile::name).Required();
    s.Field("length", &ClipFile::length).AtLeast(kMinClipLength).AtMost(3600);
    s.Field("loop", &ClipFile::loop);
    s.Field("frames", &ClipFile::frames);
    s.Field("events", &ClipFile::events);
    s.Check([](const ClipFile& c) -> std::string {
        // Compares as floats, because both values end up as floats in the clip. An event at 0.7 in
        // a clip of length 0.7 passes; as a double, 0.7 would exceed the float nearest to it
        // (about 0.69999999) and be refused. An event exactly at the end is allowed.
        for (size_t i = 0; i < c.events.size(); ++i)
            if (static_cast<float>(c.events[i].time) > c.length)
                return "events: event " + std::to_string(i) + " at " + FormatFloat(static_cast<float>(c.events[i].time)) +
                       " s lies outside the clip's length";
        return "";
    });
}

struct ParameterFile {
    std::string name;
    ParamKind type = ParamKind::Float;
    // Kept as raw JSON because what it may hold depends on `type`; ControllerBuilder::Parameter
    // checks it once the kind is known. Null when the file gives no default.
    const Json* defaultValue = nullptr;
};

void Describe(StructBuilder<ParameterFile>& s) {
    s.Field("name", &ParameterFile::name).Required();
    s.Field("type", OneOf<ParameterFile>(&ParameterFile::type,
                                         {{"bool", ParamKind::Bool}, {"float", ParamKind::Float}, {"int", ParamKind::Int}}))
        .Required();
    s.Field("default", &ParameterFile::defaultValue);
}

struct DirectionalFile {
    Vec2 at;
    std::string clip;
};

void Describe(StructBuilder<DirectionalFile>& s) {
    s.Field("at", &DirectionalFile::at).Required();
    s.Field("clip", &DirectionalFile::clip).Required();
}

struct ChooseFile {
    std::optional<std::string> x, y, by;
    std::vector<DirectionalFile> clips;
    // Keyed by whole numbers written as text, since JSON keys are strings;
    // ControllerBuilder::State turns them into ints.
    NamedList<std::vector<DirectionalFile>> sets;
};

void Describe(StructBuilder<ChooseFile>& s) {
    s.Field("x", &ChooseFile::x);
    s.Field("y", &ChooseFile::y);
    s.Field("by", &ChooseFile::by);
    s.Field("clips", &ChooseFile::clips).Required();
    s.Field("sets", &ChooseFile::sets);
    // The rule runs one way: "sets" without "by" is refused, as nothing would select a set, while
    // "by" without "sets" passes. Empty lists are refused in both places, so that a chosen list
    // has a clip to show.
    s.Check([](const ChooseFile& c) -> std::string {
        if (c.clips.empty()) return "clips: expected at least one {\"at\": [x, y], \"clip\": name}";
        for (const auto& [key, set] : c.sets)
            if (set.empty()) return "sets: each set needs at least one clip";
        if (!c.sets.empty() && !c.by) return "sets: \"sets\" need \"by\"";
        return "";
    });
}

struct StateFile {
    std::string name;
    std::optional<std::string> clip;
    std::optional<ChooseFile> choose;
};

void Describe(StructBuilder<StateFile>& s) {
    s.Field("name", &StateFile::name).Required();
    s.Field("clip", &StateFile::clip);
    s.Field("choose", &StateFile::choose);
    s.Check([](const StateFile& st) -> std::string {
        // Equal results mean that both or neither are given, and either is an error.
        // ControllerBuilder::State depends on this: without a clip it dereferences `choose`
        // untested.
        if (st.clip.has_value() == st.choose.has_value()) return "needs a \"clip\" or a \"choose\"";
        return "";
    });
}

struct ConditionFile {
    std::string param;
    std::optional<bool> is;
    std::optional<float> equals, notEquals, greater, less;
};

void Describe(StructBuilder<ConditionFile>& s) {
    s.Field("param", &ConditionFile::param).Required();
    s.Field("is", &ConditionFile::is);
    s.Field("equals", &ConditionFile::equals);
    s.Field("notEquals", &ConditionFile::notEquals);
    s.Field("greater", &ConditionFile::greater);
    s.Field("less", &ConditionFile::less);
    s.Check([](const ConditionFile& c) -> std::string {
        // A bool adds 0 or 1, so the sum is the number of tests given: "greater" together with
        // "less" makes 2 and is refused. ControllerBuilder::Condition relies on there being
        // exactly one.
        int tests = c.is.has_value() + c.equals.has_value() + c.notEquals.has_value() + c.greater.has_value() +
                    c.less.has_value();
        return tests == 1 ? "" : "needs one of \"is\", \"equals\", \"notEquals\", \"greater\" or \"less\"";
    });
}

struct TransitionFile {
    std::string from, to;
    bool atEnd = false;
    bool toSelf = false;
    std::vector<ConditionFile> when;
};

void Describe(StructBuilder<TransitionFile>& s) {
    s.Field("from", &TransitionFile::from).Required();
    s.Field("to", &TransitionFile::to).Required();
    s.Field("atEnd", &TransitionFile::atEnd);
    s.Field("toSelf", &TransitionFile::toSelf);
    s.Field("when", &TransitionFile::when);
}

struct ControllerFile {
    std::string name;
    std::vector<ParameterFile> parameters;
    std::vector<StateFile> states;
    // When left out, the controller keeps its default entry of 0, the first state; the check
    // against empty `states` makes that index valid.
    std::optional<std::string> entry;
    std::vector<TransitionFile> transitions;
};

void Describe(StructBuilder<ControllerFile>& s) {
    s.Field("name", &ControllerFile::name).Required();
    s.Field("parameters", &ControllerFile::parameters);
    s.Field("states", &ControllerFile::states).Required();
    s.Field("entry", &ControllerFile::entry);
    s.Field("transitions", &ControllerFile::transitions);
    s.Check([](const ControllerFile& c) { return c.states.empty() ? "states: a controller needs at least one state" : ""; });
}

// Both lists stay raw JSON so that ReadAnimations can take the clips one by one, with a place for
// messages, and put the controllers off until later.
struct AnimationsFile {
    const Json* clips = nullptr;
    const Json* controllers = nullptr;
};

void Describe(StructBuilder<AnimationsFile>& s) {
    s.Field("clips", &AnimationsFile::clips);
    s.Field("controllers", &AnimationsFile::controllers);
    s.Check([](const AnimationsFile& a) -> std::string {
        if (a.clips && !a.clips->is_array()) return "clips: expected [clip, ...]";
        if (a.controllers && !a.controllers->is_array()) return "controllers: expected [controller, ...]";
        return "";
    });
}

struct SoundsFile {
    const Json* sounds = nullptr;
};

void Describe(StructBuilder<SoundsFile>& s) {
    s.Field("sounds", &SoundsFile::sounds).Required();
    // Unlike the lists of AnimationsFile this one is required, so the check uses the pointer
    // without a null test.
    s.Check([](const SoundsFile& f) { return f.sounds->is_array() ? "" : "sounds: expected [sound, ...]"; });
}

// "clip blink" for messages, or "clips[3]" for one without a name.
std::string PlaceOf(const Json& j, const char* kind, const char* list, size_t index) {
    // The place is worked out before the item has been checked, so an item that is not an object,
    // or whose name is not a string, must be handled here; both count as nameless.
    auto name = j.is_object() ? j.find("name") : j.end();
    if (name != j.end() && name->is_string()) return std::string(kind) + " " + ShortText(name->get_ref<const std::string&>());
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Turns the read controller into the animator's, resolving its names.
class ControllerBuilder {
public:
    ControllerBuilder(StructReader& r, const Assets& assets, const ControllerFile& f, const Json& j)
        : r_(r), assets_(assets), f_(f), j_(j) {}

    // The order matters. Parameters come first because states and conditions look them up in
    // `ctl`, and all states precede the entry and the transitions, which may point to any of them.
    // Names become indexes into the controller's vectors, so these must not be reordered
    // afterwards. The code after a FailAt counts on it not returning; some of it would otherwise
    // index with -1.
    AnimatorController Build() {
        AnimatorController ctl;
        ctl.name = f_.name;
        for (size_t i = 0; i < f_.parameters.size(); ++i) ctl.parameters.push_back(Parameter(ctl, i));
        for (size_t i = 0; i < f_.states.size(); ++i) {
            const Json& sj = j_["states"][i];
            // `ctl` holds just the states built so far, so a match is an earlier state and the
            // later one gets the blame. Unique names matter because StateIndex returns the first
            // match.
            if (ctl.StateIndex(f_.states[i].name) >= 0)
                r_.FailAt(sj, "states[" + std::to_string(i) + "]", "\"" + ShortText(f_.states[i].name) + "\" twice");
            ctl.states.push_back(State(ctl, f_.states[i], sj, "states[" + std::to_string(i) + "]"));
        }
        if (f_.entry) {
            ctl.entry = ctl.StateIndex(*f_.entry);
            if (ctl.entry < 0) r_.FailAt(j_["entry"], "entry", "no state \"" + ShortText(*f_.entry) + "\"");
        }
        for (size_t i = 0; i < f_.transitions.size(); ++i)
            ctl.transitions.push_back(Transition(ctl, f_.transitions[i], j_["transitions"][i],
                                                 "transitions[" + std::to_string(i) + "]"));
        return ctl;
    }

private:
    AnimatorParameter Parameter(const AnimatorController& ctl, size_t i) {
        const ParameterFile& p = f_.parameters[i];
        std::string where = "parameters[" + std::to_string(i) + "]";
        if (ctl.ParameterIndex(p.name) >= 0) r_.FailAt(j_["parameters"][i], where, "\"" + ShortText(p.name) + "\" twice");
        AnimatorParameter param;
        param.name = p.name;
        param.kind = p.type;
        // Without a default the value stays 0, which is false for a bool.
        if (const Json* d = p.defaultValue) {
            std::string err;
            if (p.type == ParamKind::Bool) {
                if (!d->is_boolean()) r_.FailAt(*d, where + ".default", "expected true or false" + fields::Got(*d));
                param.value = d->get<bool>() ? 1.0f : 0.0f;
            } else {
                float v = 0;
                if (!fields::ReadFloat(*d, v, err)) r_.FailAt(*d, where + ".default", err);
                // Floor rounds down, not towards zero: for an int parameter 2.7 becomes 2 and -0.5
                // becomes -1.
                param.value = p.type == ParamKind::Int ? std::floor(v) : v;
            }
        }
        return param;
    }

    // The kind must match exactly: an int parameter is not accepted where a float is wanted. The
    // message knows two kinds because State asks for floats (x, y) and an int (by), not for bools.
    int ParameterOfKind(const AnimatorController& ctl, const std::string& name, ParamKind kind, const Json& at,
                        const std::string& where) {
        int i = ctl.ParameterIndex(name);
        if (i < 0 || ctl.parameters[static_cast<size_t>(i)].kind != kind)
            r_.FailAt(at, where, "must name a " + std::string(kind == ParamKind::Int ? "int" : "float") + " parameter");
        return i;
    }

    // The pointer leads into the assets' map of clips, whose entries do not move when others are
    // added. It stays valid until the clip is erased, so states can hold it.
    const AnimationClip* Clip(const std::string& name, const Json& at, const std::string& where) {
        const AnimationClip* clip = assets_.FindClip(name);
        if (!clip) r_.FailAt(at, where, "no clip named \"" + ShortText(name) + "\"");
        return clip;
    }

    // `list` and `j` are the same array, read and raw, so an index names the same item in both.
    std::vector<DirectionalClip> Directional(const std::vector<DirectionalFile>& list, const Json& j,
                                             const std::string& where) {
        std::vector<DirectionalClip> out;
        for (size_t i = 0; i < list.size(); ++i)
            out.push_back({list[i].at, Clip(list[i].clip, j[i]["clip"], where + "[" + std::to_string(i) + "].clip")});
        return out;
    }

    AnimatorState State(const AnimatorController& ctl, const StateFile& s, const Json& sj, const std::string& where) {
        AnimatorState st;
        st.name = s.name;
        if (s.clip) {
            st.clip = Clip(*s.clip, sj["clip"], where + ".clip");
            return st;
        }
        const ChooseFile& ch = *s.choose;
        const Json& cj = sj["choose"];
        // An axis or a "by" that is left out keeps its index of -1.
        if (ch.x) st.choiceX = ParameterOfKind(ctl, *ch.x, ParamKind::Float, cj["x"], where + ".choose.x");
        if (ch.y) st.choiceY = ParameterOfKind(ctl, *ch.y, ParamKind::Float, cj["y"], where + ".choose.y");
        if (ch.by) st.choiceSet = ParameterOfKind(ctl, *ch.by, ParamKind::Int, cj["by"], where + ".choose.by");
        st.clips = Directional(ch.clips, cj["clips"], where + ".choose.clips");
        for (const auto& [key, set] : ch.sets) {
            const Json& setJson = cj["sets"][key];
            int k = 0;
            // from_chars stops at the first character it cannot use, so the end pointer is
            // compared too: "12" gives 12 and "-1" gives -1, but "2a" stops after the 2 and is
            // refused. An empty key, "+2" and a number too large for an int fail through `ec`.
            auto res = std::from_chars(key.data(), key.data() + key.size(), k);
            if (res.ec != std::errc() || res.ptr != key.data() + key.size())
                r_.FailAt(setJson, where + ".choose.sets", "set keys are whole numbers, got \"" + ShortText(key) + "\"");
            st.sets[k] = Directional(set, setJson, where + ".choose.sets." + key);
        }
        return st;
    }

    AnimatorTransition Transition(const AnimatorController& ctl, const TransitionFile& t, const Json& tj,
                                  const std::string& where) {
        AnimatorTransition tr;
        // "any" becomes -1, which is also what StateIndex returns for an unknown name, so the next
        // line looks at the text again to tell the two apart. `to` has no such wildcard.
        tr.from = t.from == "any" ? -1 : ctl.StateIndex(t.from);
        if (t.from != "any" && tr.from < 0) r_.FailAt(tj["from"], where + ".from", "no state \"" + ShortText(t.from) + "\"");
        tr.to = ctl.StateIndex(t.to);
        if (tr.to < 0) r_.FailAt(tj["to"], where + ".to", "no state \"" + ShortText(t.to) + "\"");
        tr.atEnd = t.atEnd;
        tr.canTransitionToSelf = t.toSelf;
        for (size_t i = 0; i < t.when.size(); ++i)
            tr.conditions.push_back(Condition(ctl, t.when[i], tj["when"][i], where + ".when[" + std::to_string(i) + "]"));
        return tr;
    }

    AnimatorCondition Condition(const AnimatorController& ctl, const ConditionFile& f, const Json& cj,
                                const std::string& where) {
        AnimatorCondition c;
        c.parameter = ctl.ParameterIndex(f.param);
        if (c.parameter < 0) r_.FailAt(cj["param"], where + ".param", "unknown parameter \"" + ShortText(f.param) + "\"");
        ParamKind kind = ctl.parameters[static_cast<size_t>(c.parameter)].kind;
        if (f.is) {
            if (kind != ParamKind::Bool) r_.FailAt(cj["is"], where + ".is", "\"is\" tests a bool parameter");
            // The wanted truth value goes into the operation, so `value` stays at 0.
            c.op = *f.is ? AnimatorCondition::Op::IsTrue : AnimatorCondition::Op::IsFalse;
            return c;
        }
        // Ints and floats share the four comparisons below; a bool that gets this far was given
        // one of them.
        if (kind == ParamKind::Bool) r_.FailAt(cj, where, "compare a bool parameter with \"is\"");
        const std::pair<const std::optional<float>*, AnimatorCondition::Op> ops[] = {
            {&f.equals, AnimatorCondition::Op::Equals},
            {&f.notEquals, AnimatorCondition::Op::NotEquals},
            {&f.greater, AnimatorCondition::Op::Greater},
            {&f.less, AnimatorCondition::Op::Less}};
        // No break is needed: ConditionFile's check allows a single test and `is` was ruled out
        // above, so exactly one of the four is set.
        for (const auto& [value, op] : ops)
            if (value->has_value()) {
                c.op = op;
                c.value = **value;
            }
        return c;
    }

    StructReader& r_;
    const Assets& assets_;
    const ControllerFile& f_;
    // The JSON that `f_` was read from, used to give FailAt the node at fault. Being const, it
    // cannot create a missing key, so an optional key is looked up only after `f_` shows that it
    // is there.
    const Json& j_;
};

}  // namespace

// Goes line by line, with `mode` telling what a plain line means. Rows become colours as they are
// read, so a palette must come before the frames that use it, and a second palette block adds to
// the first or changes it for later rows only. The palette ends with the file, while frames go
// straight into the world's assets: when an error throws, the frames read so far, even an
// unfinished one, are still there.
void LevelLoader::ReadSprites(const std::string& text, const std::string& file) {
    Impl& m = *impl_;
    Assets& assets = m.world.assets();
    Palette palette;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    enum { None, PaletteLines, Frame } mode = None;
    // Points into the assets' map, whose entries keep their addresses as frames are added. It
    // stays set after a frame ends, so `mode` decides whether it is current.
    SpriteFrame* frame = nullptr;
    auto fail = [&](const std::string& problem) { throw DataError{DataMessage(file, lineNo, "", "", problem)}; };
    // A frame ends at an empty line, at the next heading or at the end of
    // the file; by then it must have rows.
    auto endFrame = [&] {
        if (mode == Frame && frame && frame->height == 0)
            fail("frame \"" + ShortText(frame->name) + "\" has no rows");
        mode = None;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // getline takes off the \n but leaves the \r of Windows line ends, which would be read as
        // a pixel and would keep empty lines from being seen as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested before the mode, so a comment may stand inside a frame without ending it. It also
        // means that # cannot be a pixel character, since its palette line would be skipped as a
        // comment.
        if (line.rfind("#", 0) == 0) continue;
        if (line.empty()) {
            endFrame();
            continue;
        }
        if (line == "palette") {
            endFrame();
            mode = PaletteLines;
            continue;
        }
        if (line.rfind("frame ", 0) == 0) {
            endFrame();
            std::string name = line.substr(6);
            if (name.empty()) fail("a frame needs a name");
            // The map holds the frames of all sprite files read so far, so names must be unique
            // across files. The test has to come before operator[], which creates the entry.
            if (assets.frames.count(name)) fail("frame \"" + ShortText(name) + "\" defined twice");
            frame = &assets.frames[name];
            frame->name = name;
            mode = Frame;
            continue;
        }
        if (mode == PaletteLines) {
            // "k #rrggbb", "k #rrggbbaa" or ". transparent"
            if (line.size() < 3 || line[1] != ' ') fail("palette lines read \"c #rrggbb\"");
            // Plain char may be signed, and a byte above 127 would then give a negative index.
            auto key = static_cast<unsigned char>(line[0]);
            std::string value = line.substr(2);
            palette.defined[key] = true;
            if (value == "transparent") {
                palette.colour[key] = 0;
                continue;
            }
            Color c;
            std::string err;
            if (!fields::ReadColor(Json(value), c, err)) fail(err);
            // Adding a half rounds to the nearest byte: 0.5 gives 127.5, then 128 with the half
            // added, and 1.0 gives 255.5, cut to 255. Red goes into the top byte, so r = 1, g = b
            // = 0, a = 1 becomes 0xFF0000FF.
            auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
            palette.colour[key] = byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
            continue;
        }
        if (mode == Frame) {
            // The width counts bytes, one per pixel, so a character that UTF-8 writes in several
            // bytes would make several pixels.
            int w = static_cast<int>(line.size());
            // The first row has nothing to match, as the height is still 0; it sets the width for
            // the rest.
            if (frame->height > 0 && w != frame->width)
                fail("row of " + std::to_string(w) + " pixels in a frame " + std::to_string(frame->width) + " wide");
            frame->width = w;
            frame->pixels.reserve(frame->pixels.size() + line.size());
            for (char ch : line) {
                auto key = static_cast<unsigned char>(ch);
                if (!palette.defined[key]) {
                    std::string shown = key >= 32 && key < 127 ? std::string(1, ch) : "\\x" + std::to_string(key);
                    fail("character '" + shown + "' is not in the palette");
                }
                frame->pixels.push_back(palette.colour[key]);
            }
            ++frame->height;
            continue;
        }
        // Reached by text outside a block, for example palette entries that follow an empty line.
        fail("expected \"palette\", \"frame NAME\" or a comment");
    }
    ++lineNo;
    endFrame();
}

// Clips are finished here; controllers are just queued for BuildControllers, as pointers into the
// document. That is why the document goes to Keep first: the queue outlives this call.
void LevelLoader::ReadAnimations(JsonDocument d) {
    Impl& m = *impl_;
    const JsonDocument& doc = m.Keep(std::move(d));
    Assets& assets = m.world.assets();
    m.Enter(doc);
    StructReader r(doc, m);
    AnimationsFile f;
    r.Read(doc.root, f, "");
    if (f.clips)
        for (size_t i = 0; i < f.clips->size(); ++i) {
            const Json& cj = (*f.clips)[i];
            r.Place(PlaceOf(cj, "clip", "clips", i));
            ClipFile c;
            r.Value(cj, c);
            if (assets.clips.count(c.name)) r.Fail(cj, "defined twice");
            AnimationClip clip;
            clip.name = c.name;
            clip.length = c.length;
            clip.loop = c.loop;
            for (const SpriteRef& frame : c.frames) clip.frames.push_back(frame.name);
            for (const EventFile& e : c.events) clip.events.push_back({static_cast<float>(e.time), e.call, e.arg});
            // The file may list events in any order. A stable sort keeps those at equal times in
            // file order: a at 0.5, b at 0.2 and c at 0.5 become b, a, c.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            // The name can still serve as the key: std::move is just a cast, and the contents move
            // in the assignment, after the lookup.
            assets.clips[clip.name] = std::move(clip);
        }
    // Controllers may play clips of any animation file: they are built once
    // all are read (before anything names a controller).
    if (f.controllers)
        for (size_t i = 0; i < f.controllers->size(); ++i) m.pendingControllers.push_back({&doc, &(*f.controllers)[i], i});
}

// The queue may span several files, so each controller is read with its own document entered and a
// reader of its own. Clearing the queue at the end lets this be called again; with nothing queued
// since, it does nothing.
void LevelLoader::Impl::BuildControllers() {
    Assets& assets = world.assets();
    for (const PendingController& p : pendingControllers) {
        Enter(*p.doc);
        StructReader r(*p.doc, *this);
        const Json& cj = *p.node;
        r.Place(PlaceOf(cj, "controller", "controllers", p.index));
        ControllerFile c;
        r.Value(cj, c);
        if (assets.controllers.count(c.name)) r.Fail(cj, "defined twice");
        // Built completely before the map is touched, so a failure leaves no half-made controller
        // under this name.
        AnimatorController built = ControllerBuilder(r, assets, c, cj).Build();
        assets.controllers[c.name] = std::move(built);
    }
    pendingControllers.clear();
}

// Builds the waiting controllers first, so the clips they name must have been read by now.
// Controllers queued after this call wait for the next BuildControllers.
void LevelLoader::ReadSounds(JsonDocument d) {
    Impl& m = *impl_;
    m.BuildControllers();
    const JsonDocument& doc = m.Keep(std::move(d));
    m.Enter(doc);
    StructReader r(doc, m);
    SoundsFile f;
    r.Read(doc.root, f, "");
    for (size_t i = 0; i < f.sounds->size(); ++i) {
        const Json& s = (*f.sounds)[i];
        r.Place(PlaceOf(s, "sound", "sounds", i));
        // The tests go from object to string to content, each making the next one valid; get_ref
        // needs a string.
        auto name = s.is_object() ? s.find("name") : s.end();
        if (name == s.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            r.Fail(s, "a sound needs a \"name\"");
        const std::string& soundName = name->get_ref<const std::string&>();
        if (m.world.assets().sounds.count(soundName)) r.Fail(s, "defined twice");
        SoundParams params;
        // Reading into `params` checks the entry; the values are then dropped, and the definition
        // stores the JSON itself.
        ReadSoundEntry(s, params, r);
        m.world.assets().sounds[soundName] = {soundName, s};
    }
}

}  // namespace engine
