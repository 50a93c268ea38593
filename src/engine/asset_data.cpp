// Reading the level data that is not objects: sprite frames from their text
// files, animation clips and controllers, and sound definitions.
#include <cmath>
#include <map>
#include <sstream>

#include "engine/assets.h"
#include "engine/level_loader_impl.h"
#include "engine/sound_params.h"

namespace engine {

void LevelLoader::ReadSprites(const std::string& text, const std::string& file) {
    Impl& m = *impl_;
    Assets& assets = m.world.assets();
    std::map<char, uint32_t> palette;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    enum { None, Palette, Frame } mode = None;
    SpriteFrame* frame = nullptr;
    auto fail = [&](const std::string& problem) {
        throw DataError{file + ":" + std::to_string(lineNo) + ": " + problem};
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#", 0) == 0) continue;
        if (line.empty()) {
            if (mode == Frame && frame && frame->height == 0) fail("frame \"" + frame->name + "\" has no rows");
            mode = None;
            continue;
        }
        if (line == "palette") {
            mode = Palette;
            continue;
        }
        if (line.rfind("frame ", 0) == 0) {
            std::string name = line.substr(6);
            if (name.empty()) fail("a frame needs a name");
            if (assets.frames.count(name)) fail("frame \"" + name + "\" defined twice");
            frame = &assets.frames[name];
            frame->name = name;
            mode = Frame;
            continue;
        }
        if (mode == Palette) {
            // "k #rrggbb", "k #rrggbbaa" or ". transparent"
            if (line.size() < 3 || line[1] != ' ') fail("palette lines read \"c #rrggbb\"");
            char key = line[0];
            std::string value = line.substr(2);
            if (value == "transparent") {
                palette[key] = 0;
                continue;
            }
            Color c;
            std::string err;
            if (!fields::ReadColor(Json(value), c, err)) fail(err);
            auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
            palette[key] = byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
            continue;
        }
        if (mode == Frame) {
            int w = static_cast<int>(line.size());
            if (frame->height > 0 && w != frame->width)
                fail("row of " + std::to_string(w) + " pixels in a frame " + std::to_string(frame->width) + " wide");
            frame->width = w;
            for (char ch : line) {
                auto it = palette.find(ch);
                if (it == palette.end()) fail(std::string("character '") + ch + "' is not in the palette");
                frame->pixels.push_back(it->second);
            }
            ++frame->height;
            continue;
        }
        fail("expected \"palette\", \"frame NAME\" or a comment");
    }
}

static AnimatorCondition ReadCondition(LevelLoader::Impl& m, const AnimatorController& ctl, const Json& j) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
        m.Fail("a condition reads {\"param\": name, \"is\"|\"equals\"|\"notEquals\"|\"greater\"|\"less\": value}");
    AnimatorCondition c;
    std::string name = j["param"].get<std::string>();
    c.parameter = ctl.ParameterIndex(name);
    if (c.parameter < 0) m.Fail("unknown parameter \"" + name + "\"");
    ParamKind kind = ctl.parameters[static_cast<size_t>(c.parameter)].kind;
    if (j.contains("is")) {
        if (kind != ParamKind::Bool || !j["is"].is_boolean()) m.Fail("\"is\" tests a bool parameter with true or false");
        c.op = j["is"].get<bool>() ? AnimatorCondition::Op::IsTrue : AnimatorCondition::Op::IsFalse;
        return c;
    }
    static const std::pair<const char*, AnimatorCondition::Op> ops[] = {{"equals", AnimatorCondition::Op::Equals},
                                                                       {"notEquals", AnimatorCondition::Op::NotEquals},
                                                                       {"greater", AnimatorCondition::Op::Greater},
                                                                       {"less", AnimatorCondition::Op::Less}};
    for (const auto& [key, op] : ops)
        if (j.contains(key)) {
            if (!j[key].is_number()) m.Fail(std::string("\"") + key + "\" needs a number");
            if (kind == ParamKind::Bool) m.Fail("compare a bool parameter with \"is\"");
            c.op = op;
            c.value = j[key].get<float>();
            return c;
        }
    m.Fail("a condition needs \"is\", \"equals\", \"notEquals\", \"greater\" or \"less\"");
}

static std::vector<DirectionalClip> ReadDirectional(LevelLoader::Impl& m, const Assets& assets, const Json& j) {
    if (!j.is_array() || j.empty()) m.Fail("expected an array of {\"at\": [x, y], \"clip\": name}");
    std::vector<DirectionalClip> out;
    for (const Json& e : j) {
        if (!e.is_object() || !e.contains("at") || !e.contains("clip") || !e["clip"].is_string())
            m.Fail("expected {\"at\": [x, y], \"clip\": name}");
        float at[2];
        std::string err;
        if (!fields::ReadVec(e["at"], at, 2, 2, err)) m.Fail(err);
        const AnimationClip* clip = assets.FindClip(e["clip"].get<std::string>());
        if (!clip) m.Fail("no clip named \"" + e["clip"].get<std::string>() + "\"");
        out.push_back({{at[0], at[1]}, clip});
    }
    return out;
}

void LevelLoader::ReadAnimations(const Json& j, const std::string& file) {
    Impl& m = *impl_;
    Assets& assets = m.world.assets();
    m.file = file;
    m.objectPath.clear();
    m.field.clear();
    if (!j.is_object()) m.Fail("expected {\"clips\": [...], \"controllers\": [...]}");
    for (const Json& c : j.value("clips", Json::array())) {
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) m.Fail("a clip needs a \"name\"");
        AnimationClip clip;
        clip.name = c["name"].get<std::string>();
        m.objectPath = "clip " + clip.name;
        if (assets.clips.count(clip.name)) m.Fail("defined twice");
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& k = it.key();
            if (k != "name" && k != "length" && k != "loop" && k != "frames" && k != "events" && k != "comment")
                m.Fail("unknown key \"" + k + "\"");
        }
        if (c.contains("length")) {
            if (!c["length"].is_number() || c["length"].get<float>() <= 0.0f) m.Fail("length: must be above 0");
            clip.length = c["length"].get<float>();
        }
        if (c.contains("loop")) {
            if (!c["loop"].is_boolean()) m.Fail("loop: expected true or false");
            clip.loop = c["loop"].get<bool>();
        }
        for (const Json& f : c.value("frames", Json::array())) {
            if (!f.is_string()) m.Fail("frames: expected frame names");
            if (!assets.FindFrame(f.get<std::string>())) m.Fail("frames: no sprite frame \"" + f.get<std::string>() + "\"");
            clip.frames.push_back(f.get<std::string>());
        }
        for (const Json& e : c.value("events", Json::array())) {
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("call") ||
                !e["call"].is_string())
                m.Fail("events: expected {\"time\": seconds, \"call\": operation, \"arg\": optional}");
            AnimationEvent ev;
            ev.time = e["time"].get<float>();
            if (ev.time < 0.0f || ev.time > clip.length) m.Fail("events: time outside the clip's length");
            ev.operation = e["call"].get<std::string>();
            if (e.contains("arg")) {
                std::string err;
                if (!FieldType<Arg>::Load(e["arg"], ev.argument, m, err)) m.Fail("events: " + err);
            }
            clip.events.push_back(std::move(ev));
        }
        std::sort(clip.events.begin(), clip.events.end(),
                  [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        assets.clips[clip.name] = std::move(clip);
    }
    for (const Json& c : j.value("controllers", Json::array())) {
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) m.Fail("a controller needs a \"name\"");
        AnimatorController ctl;
        ctl.name = c["name"].get<std::string>();
        m.objectPath = "controller " + ctl.name;
        if (assets.controllers.count(ctl.name)) m.Fail("defined twice");
        for (const Json& p : c.value("parameters", Json::array())) {
            if (!p.is_object() || !p.contains("name") || !p.contains("type"))
                m.Fail("parameters: expected {\"name\", \"type\": \"bool\"|\"float\"|\"int\", \"default\"}");
            AnimatorParameter param;
            param.name = p["name"].get<std::string>();
            std::string type = p["type"].get<std::string>();
            if (type == "bool") param.kind = ParamKind::Bool;
            else if (type == "float") param.kind = ParamKind::Float;
            else if (type == "int") param.kind = ParamKind::Int;
            else m.Fail("parameters: unknown type \"" + type + "\"");
            if (p.contains("default")) {
                const Json& d = p["default"];
                if (param.kind == ParamKind::Bool) {
                    if (!d.is_boolean()) m.Fail("parameters: " + param.name + ": default must be true or false");
                    param.value = d.get<bool>() ? 1.0f : 0.0f;
                } else {
                    if (!d.is_number()) m.Fail("parameters: " + param.name + ": default must be a number");
                    param.value = param.kind == ParamKind::Int ? std::floor(d.get<float>()) : d.get<float>();
                }
            }
            if (ctl.ParameterIndex(param.name) >= 0) m.Fail("parameters: \"" + param.name + "\" twice");
            ctl.parameters.push_back(param);
        }
        const Json& states = c.value("states", Json::array());
        if (!states.is_array() || states.empty()) m.Fail("states: a controller needs at least one state");
        for (const Json& s : states) {
            if (!s.is_object() || !s.contains("name")) m.Fail("states: a state needs a \"name\"");
            AnimatorState st;
            st.name = s["name"].get<std::string>();
            if (ctl.StateIndex(st.name) >= 0) m.Fail("states: \"" + st.name + "\" twice");
            if (s.contains("clip")) {
                st.clip = assets.FindClip(s["clip"].get<std::string>());
                if (!st.clip) m.Fail("states: " + st.name + ": no clip named \"" + s["clip"].get<std::string>() + "\"");
            } else if (s.contains("choose")) {
                const Json& ch = s["choose"];
                auto param = [&](const char* key, ParamKind kind) {
                    if (!ch.contains(key)) return -1;
                    int i = ctl.ParameterIndex(ch[key].get<std::string>());
                    if (i < 0 || ctl.parameters[static_cast<size_t>(i)].kind != kind)
                        m.Fail("states: " + st.name + ": \"" + key + "\" must name a " +
                               (kind == ParamKind::Int ? "int" : "float") + " parameter");
                    return i;
                };
                st.choiceX = param("x", ParamKind::Float);
                st.choiceY = param("y", ParamKind::Float);
                st.choiceSet = param("by", ParamKind::Int);
                st.clips = ReadDirectional(m, assets, ch.value("clips", Json()));
                if (ch.contains("sets")) {
                    if (st.choiceSet < 0) m.Fail("states: " + st.name + ": \"sets\" need \"by\"");
                    for (auto it = ch["sets"].begin(); it != ch["sets"].end(); ++it) {
                        int key;
                        try {
                            key = std::stoi(it.key());
                        } catch (...) {
                            m.Fail("states: " + st.name + ": set keys are whole numbers");
                        }
                        st.sets[key] = ReadDirectional(m, assets, it.value());
                    }
                }
            } else {
                m.Fail("states: " + st.name + ": needs a \"clip\" or a \"choose\"");
            }
            ctl.states.push_back(std::move(st));
        }
        if (c.contains("entry")) {
            ctl.entry = ctl.StateIndex(c["entry"].get<std::string>());
            if (ctl.entry < 0) m.Fail("entry: no state \"" + c["entry"].get<std::string>() + "\"");
        }
        for (const Json& t : c.value("transitions", Json::array())) {
            if (!t.is_object() || !t.contains("from") || !t.contains("to"))
                m.Fail("transitions: expected {\"from\": state|\"any\", \"to\": state, \"when\": [...]}");
            AnimatorTransition tr;
            std::string from = t["from"].get<std::string>();
            tr.from = from == "any" ? -1 : ctl.StateIndex(from);
            if (from != "any" && tr.from < 0) m.Fail("transitions: no state \"" + from + "\"");
            tr.to = ctl.StateIndex(t["to"].get<std::string>());
            if (tr.to < 0) m.Fail("transitions: no state \"" + t["to"].get<std::string>() + "\"");
            tr.atEnd = t.value("atEnd", false);
            tr.canTransitionToSelf = t.value("toSelf", false);
            for (const Json& w : t.value("when", Json::array())) tr.conditions.push_back(ReadCondition(m, ctl, w));
            ctl.transitions.push_back(std::move(tr));
        }
        assets.controllers[ctl.name] = std::move(ctl);
    }
    m.objectPath.clear();
}

void LevelLoader::ReadSounds(const Json& j, const std::string& file) {
    Impl& m = *impl_;
    m.file = file;
    m.objectPath.clear();
    if (!j.is_object() || !j.contains("sounds") || !j["sounds"].is_array()) m.Fail("expected {\"sounds\": [...]}");
    for (const Json& s : j["sounds"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) m.Fail("a sound needs a \"name\"");
        std::string name = s["name"].get<std::string>();
        if (m.world.assets().sounds.count(name)) m.Fail("sound \"" + name + "\" defined twice");
        SoundParams params;
        std::string problem = ReadSoundParams(s, params, m.field);
        if (!problem.empty()) {
            m.objectPath = name;
            m.Fail(problem);
        }
        m.world.assets().sounds[name] = {name, s};
    }
}

}  // namespace engine
