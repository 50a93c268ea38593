#include "engine/level_data.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets.h"
#include "engine/class_info.h"
#include "engine/physics.h"
#include "engine/sound_params.h"
#include "engine/world.h"

namespace engine {

namespace fs = std::filesystem;

Json ReadJsonFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw DataError{path + ": cannot open the file"};
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return Json::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        size_t close = what.find("] ");
        if (close != std::string::npos) what = what.substr(close + 2);
        throw DataError{path + ": " + what};
    }
}

struct LevelLoader::Impl : LoadContext {
    explicit Impl(World& w) : world(w) {}

    World& world;

    // Where we are, for messages and for paths.
    std::string file;
    std::string objectPath;
    std::string field;
    GameObject* templateRoot = nullptr;
    std::vector<GameObject*>* sceneRoots = nullptr;

    struct Deferred {
        std::function<std::string()> resolve;
        std::string file, objectPath, field;
        GameObject* templateRoot;
        std::vector<GameObject*>* sceneRoots;
    };
    std::vector<Deferred> deferred;

    struct PendingScene {
        std::string name, file;
        std::vector<GameObject*> roots;
    };
    std::deque<PendingScene> scenes;  // deque: root lists stay put while deferred paths point at them
    std::vector<std::pair<GameObject*, std::string>> templateFiles;
    std::vector<std::string> sceneOrder;
    bool templatesResolved = false;

    // --- LoadContext ---
    void Defer(std::function<std::string()> resolve) override {
        deferred.push_back({std::move(resolve), file, objectPath, field, templateRoot, sceneRoots});
    }

    GameObject* FindByPath(std::string_view path) override {
        if (templateRoot) {
            if (path == "." || path.empty()) return templateRoot;
            return templateRoot->FindChild(path);
        }
        if (!sceneRoots) return nullptr;
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (GameObject* r : *sceneRoots)
            if (r->name() == first) return slash == std::string_view::npos ? r : r->FindChild(path.substr(slash + 1));
        return nullptr;
    }

    GameObject* FindTemplate(std::string_view name) override { return world.FindTemplate(name); }
    const Assets& assets() override { return world.assets(); }
    int LayerIndex(std::string_view name) override { return world.LayerIndex(name); }

    // --- Errors ---
    std::string Location() const {
        std::string s = file + ": ";
        if (!objectPath.empty()) s += objectPath + ": ";
        if (!field.empty()) s += field + ": ";
        return s;
    }
    [[noreturn]] void Fail(const std::string& problem) const { throw DataError{Location() + problem}; }

    // --- Objects ---
    static const std::vector<std::string>& ObjectKeys() {
        static const std::vector<std::string> keys = {"name",     "tag",        "layer",    "active", "position",
                                                      "rotation", "components", "children", "comment"};
        return keys;
    }

    void ReadObjectHeader(GameObject& o, const Json& j) {
        if (j.contains("tag")) {
            field = "tag";
            if (!j["tag"].is_string()) Fail("expected a string");
            o.SetTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) {
            field = "layer";
            if (!j["layer"].is_string()) Fail("expected a layer name");
            int layer = world.LayerIndex(j["layer"].get<std::string>());
            if (layer < 0) Fail("unknown layer \"" + j["layer"].get<std::string>() + "\"");
            o.SetLayer(layer);
        }
        if (j.contains("active")) {
            field = "active";
            if (!j["active"].is_boolean()) Fail("expected true or false");
            o.SetActive(j["active"].get<bool>());
        }
        if (j.contains("position")) {
            field = "position";
            float p[3] = {0, 0, 0};
            std::string err;
            if (!fields::ReadVec(j["position"], p, 2, 3, err)) Fail(err);
            o.SetLocalPosition({p[0], p[1], p[2]});
        }
        if (j.contains("rotation")) {
            field = "rotation";
            if (!j["rotation"].is_number()) Fail("expected a number of degrees");
            o.SetLocalRotation(j["rotation"].get<float>());
        }
        field.clear();
    }

    GameObject& ReadObject(const Json& j, GameObject* parent) {
        if (!j.is_object()) Fail("expected an object description");
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            Fail("an object needs a \"name\"");
        std::string name = j["name"].get<std::string>();
        if (name.find('/') != std::string::npos) Fail("object name \"" + name + "\" must not contain '/'");
        std::string savedPath = objectPath;
        objectPath = objectPath.empty() ? name : objectPath + "/" + name;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(ObjectKeys().begin(), ObjectKeys().end(), it.key()) == ObjectKeys().end())
                Fail("unknown key \"" + it.key() + "\"" +
                     (it.key() == "instance" && templateRoot ? " (templates are copied only in scenes)" : ""));
        if (parent)
            for (GameObject* sibling : parent->children())
                if (sibling->name() == name) Fail("two children named \"" + name + "\"");

        GameObject& o = world.CreatePrototype(name, parent);
        if (!parent && templateRoot == nullptr && sceneRoots == nullptr) templateRoot = &o;
        ReadObjectHeader(o, j);
        if (j.contains("components")) {
            if (!j["components"].is_array()) Fail("\"components\" must be an array");
            for (const Json& c : j["components"]) ReadComponent(o, c);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) Fail("\"children\" must be an array");
            for (const Json& c : j["children"]) ReadChild(c, &o);
        }
        objectPath = savedPath;
        return o;
    }

    void ReadChild(const Json& j, GameObject* parent) {
        if (j.is_object() && j.contains("instance")) {
            if (!sceneRoots) Fail("templates are copied only in scenes (\"instance\")");
            ReadInstance(j, parent);
        } else {
            ReadObject(j, parent);
        }
    }

    void ReadComponent(GameObject& o, const Json& j) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            Fail("a component needs a \"type\" (its class name)");
        std::string type = j["type"].get<std::string>();
        const ClassInfo* info = ClassRegistry::Find(type);
        if (!info) Fail("unknown component \"" + type + "\"");
        Component& c = o.AddComponent(ClassRegistry::Create(*info));
        ReadFields(c, j);
    }

    void ReadFields(Component& c, const Json& j) {
        const ClassInfo& info = c.classInfo();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "comment") continue;
            field = info.name + "." + key;
            if (key == "enabled") {
                auto* b = dynamic_cast<Behaviour*>(&c);
                if (!b) Fail("only behaviours can be disabled");
                if (!it.value().is_boolean()) Fail("expected true or false");
                b->SetEnabled(it.value().get<bool>());
                continue;
            }
            const FieldInfo* f = info.FindField(key);
            if (!f) Fail("unknown field");
            std::string err;
            if (!f->load(c, it.value(), *this, err)) Fail(err + " (" + f->typeName + ")");
        }
        field.clear();
    }

    // A copy of a template placed in a scene.
    void ReadInstance(const Json& j, GameObject* parent) {
        ResolveTemplates();
        if (!j["instance"].is_string()) Fail("\"instance\" must name a template");
        std::string name = j["instance"].get<std::string>();
        GameObject* tmpl = world.FindTemplate(name);
        if (!tmpl) Fail("no template named \"" + name + "\"");
        static const std::vector<std::string> keys = {"instance", "name",   "tag", "layer", "active",
                                                      "position", "rotation", "set", "comment"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
                Fail("unknown key \"" + it.key() + "\" of an instance");
        RemapTable map;
        GameObject& copy = CopyPrototype(*tmpl, parent, map);
        for (const auto& [from, to] : map)
            for (const auto& c : to->components())
                for (const FieldInfo& f : c->classInfo().fields) f.remap(*c, map);
        if (j.contains("name")) {
            if (!j["name"].is_string() || j["name"].get<std::string>().empty()) Fail("\"name\" must be a string");
            copy.SetName(j["name"].get<std::string>());
        }
        if (!parent) sceneRoots->push_back(&copy);
        std::string savedPath = objectPath;
        objectPath = objectPath.empty() ? copy.name() : objectPath + "/" + copy.name();
        ReadObjectHeader(copy, j);
        if (j.contains("set")) {
            if (!j["set"].is_object()) Fail("\"set\" must map paths in the copy to components");
            for (auto p = j["set"].begin(); p != j["set"].end(); ++p) {
                GameObject* target = p.key() == "." ? &copy : copy.FindChild(p.key());
                if (!target) Fail("\"set\": no object \"" + p.key() + "\" in the copy of " + name);
                if (!p.value().is_object()) Fail("\"set\": expected {\"Class\": {fields}}");
                for (auto k = p.value().begin(); k != p.value().end(); ++k) {
                    Component* comp = nullptr;
                    for (const auto& c : target->components())
                        if (c->className() == k.key()) {
                            comp = c.get();
                            break;
                        }
                    if (!comp) Fail("\"set\": \"" + p.key() + "\" has no component " + k.key());
                    if (!k.value().is_object()) Fail("\"set\": expected the fields of " + k.key());
                    ReadFields(*comp, k.value());
                }
            }
        }
        objectPath = savedPath;
    }

    GameObject& CopyPrototype(const GameObject& src, GameObject* parent, RemapTable& map) {
        GameObject& o = world.CreatePrototype(src.name(), parent);
        o.SetTag(src.tag());
        o.SetLayer(src.layer());
        o.SetActive(src.activeSelf());
        o.SetLocalPosition(src.localPosition());
        o.SetLocalRotation(src.localRotation());
        map[&src] = &o;
        for (const auto& c : src.components()) o.AddComponent(ClassRegistry::Clone(*c));
        for (const GameObject* child : src.children()) CopyPrototype(*child, &o, map);
        return o;
    }

    void ResolveDeferred() {
        // Index loop: resolving may not add more, but keep it safe.
        for (size_t i = 0; i < deferred.size(); ++i) {
            Deferred d = std::move(deferred[i]);
            file = d.file;
            objectPath = d.objectPath;
            field = d.field;
            templateRoot = d.templateRoot;
            sceneRoots = d.sceneRoots;
            std::string problem = d.resolve();
            if (!problem.empty()) Fail(problem);
        }
        deferred.clear();
        templateRoot = nullptr;
        sceneRoots = nullptr;
        field.clear();
        objectPath.clear();
    }

    void ResolveTemplates() {
        if (templatesResolved) return;
        std::string f = file, p = objectPath;
        GameObject* t = templateRoot;
        auto* s = sceneRoots;
        ResolveDeferred();
        file = f;
        objectPath = p;
        templateRoot = t;
        sceneRoots = s;
        templatesResolved = true;
    }

    void CheckTree(const GameObject& o, const std::string& path) {
        objectPath = path;
        for (const auto& c : o.components())
            for (const auto& check : c->classInfo().checks) {
                std::string problem = check(*c);
                if (!problem.empty()) {
                    field.clear();
                    throw DataError{Location() + c->className() + "." + problem};
                }
            }
        for (const GameObject* child : o.children()) CheckTree(*child, path + "/" + child->name());
    }
};

LevelLoader::LevelLoader(World& world) : impl_(new Impl(world)) {}
LevelLoader::~LevelLoader() { delete impl_; }

void LevelLoader::ReadProject(const Json& j, const std::string& file) {
    Impl& m = *impl_;
    m.file = file;
    m.objectPath.clear();
    if (!j.is_object()) m.Fail("expected an object");
    static const std::vector<std::string> keys = {"scenes", "layers", "ignoreCollisions", "settings", "comment"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) m.Fail("unknown key \"" + it.key() + "\"");
    if (j.contains("layers")) {
        m.field = "layers";
        const Json& l = j["layers"];
        if (!l.is_array() || l.empty()) m.Fail("expected an array of layer names");
        if (l.size() > 16) m.Fail("at most 16 physics layers");
        m.world.layers().clear();
        for (const Json& n : l) {
            if (!n.is_string()) m.Fail("expected layer names");
            if (m.world.LayerIndex(n.get<std::string>()) >= 0) m.Fail("layer \"" + n.get<std::string>() + "\" twice");
            m.world.layers().push_back(n.get<std::string>());
        }
    }
    if (j.contains("ignoreCollisions")) {
        m.field = "ignoreCollisions";
        for (const Json& pair : j["ignoreCollisions"]) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                m.Fail("expected pairs of layer names");
            int a = m.world.LayerIndex(pair[0].get<std::string>());
            int b = m.world.LayerIndex(pair[1].get<std::string>());
            if (a < 0 || b < 0) m.Fail("unknown layer in " + pair.dump());
            m.world.physics().SetLayersCollide(a, b, false);
        }
    }
    if (j.contains("scenes")) {
        m.field = "scenes";
        if (!j["scenes"].is_array()) m.Fail("expected an array of scene names");
        for (const Json& n : j["scenes"]) {
            if (!n.is_string()) m.Fail("expected scene names");
            m.sceneOrder.push_back(n.get<std::string>());
        }
    }
    if (j.contains("settings")) {
        m.field = "settings";
        if (!j["settings"].is_object()) m.Fail("expected an object");
        m.world.settings() = j["settings"];
    }
    m.field.clear();
}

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

void LevelLoader::ReadTemplates(const Json& j, const std::string& file) {
    Impl& m = *impl_;
    m.file = file;
    m.objectPath.clear();
    if (m.templatesResolved) m.Fail("templates must be read before scenes");
    if (!j.is_object() || !j.contains("templates") || !j["templates"].is_array())
        m.Fail("expected {\"templates\": [object, ...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "templates" && it.key() != "comment") m.Fail("unknown key \"" + it.key() + "\"");
    for (const Json& t : j["templates"]) {
        m.templateRoot = nullptr;
        m.sceneRoots = nullptr;
        GameObject& root = m.ReadObject(t, nullptr);
        if (m.world.FindTemplate(root.name())) {
            m.objectPath = root.name();
            m.Fail("a second template named \"" + root.name() + "\"");
        }
        m.world.AddTemplate(root);
        m.templateFiles.push_back({&root, file});
        m.templateRoot = nullptr;
    }
}

void LevelLoader::ReadScene(const Json& j, const std::string& file, const std::string& name) {
    Impl& m = *impl_;
    m.ResolveTemplates();
    m.file = file;
    m.objectPath.clear();
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        m.Fail("expected {\"objects\": [object, ...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment") m.Fail("unknown key \"" + it.key() + "\"");
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        m.Fail("bad scene name \"" + name + "\"");
    m.scenes.push_back({name, file, {}});
    auto& roots = m.scenes.back().roots;
    m.templateRoot = nullptr;
    m.sceneRoots = &roots;
    for (const Json& o : j["objects"]) {
        if (o.is_object() && o.contains("instance")) {
            m.ReadInstance(o, nullptr);
        } else {
            GameObject& root = m.ReadObject(o, nullptr);
            roots.push_back(&root);
        }
    }
    for (size_t a = 0; a < roots.size(); ++a)
        for (size_t b = a + 1; b < roots.size(); ++b)
            if (roots[a]->name() == roots[b]->name()) {
                m.objectPath.clear();
                m.Fail("two root objects named \"" + roots[a]->name() + "\" (paths would be ambiguous)");
            }
    m.sceneRoots = nullptr;
}

void LevelLoader::Finish() {
    Impl& m = *impl_;
    m.ResolveTemplates();
    m.ResolveDeferred();
    for (const auto& [root, file] : m.templateFiles) {
        m.file = file;
        m.CheckTree(*root, root->name());
    }
    for (const auto& s : m.scenes) {
        m.file = s.file;
        for (GameObject* r : s.roots) m.CheckTree(*r, r->name());
    }
    for (const std::string& name : m.sceneOrder) {
        auto it = std::find_if(m.scenes.begin(), m.scenes.end(), [&](const auto& s) { return s.name == name; });
        if (it == m.scenes.end()) throw DataError{"project: scene \"" + name + "\" was not read"};
    }
    // The scene list in the project's order; scenes read without a project
    // (tests) keep the order they were read in.
    std::vector<std::string> order = m.sceneOrder;
    for (const auto& s : m.scenes)
        if (std::find(order.begin(), order.end(), s.name) == order.end()) order.push_back(s.name);
    for (const std::string& name : order) {
        auto it = std::find_if(m.scenes.begin(), m.scenes.end(), [&](const auto& s) { return s.name == name; });
        m.world.AddScene({it->name, it->file, it->roots});
    }
    m.scenes.clear();
}

static std::vector<std::string> FilesIn(const std::string& dir, const std::string& extension) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string LoadLevelData(World& world, const std::string& dataDir) {
    try {
        LevelLoader loader(world);
        std::string projectFile = dataDir + "/project.json";
        Json project = ReadJsonFile(projectFile);
        loader.ReadProject(project, projectFile);
        for (const std::string& f : FilesIn(dataDir + "/sprites", ".txt")) {
            std::ifstream in(f);
            std::stringstream ss;
            ss << in.rdbuf();
            loader.ReadSprites(ss.str(), f);
        }
        for (const std::string& f : FilesIn(dataDir + "/animations", ".json")) loader.ReadAnimations(ReadJsonFile(f), f);
        for (const std::string& f : FilesIn(dataDir + "/sounds", ".json")) loader.ReadSounds(ReadJsonFile(f), f);
        for (const std::string& f : FilesIn(dataDir + "/templates", ".json")) loader.ReadTemplates(ReadJsonFile(f), f);
        if (!project.contains("scenes") || project["scenes"].empty())
            throw DataError{projectFile + ": scenes: the project needs at least one scene"};
        for (const Json& n : project["scenes"]) {
            std::string name = n.get<std::string>();
            if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.')
                throw DataError{projectFile + ": scenes: bad scene name \"" + name + "\""};
            std::string f = dataDir + "/scenes/" + name + ".json";
            loader.ReadScene(ReadJsonFile(f), f, name);
        }
        loader.Finish();
    } catch (const DataError& e) {
        return e.message;
    } catch (const Json::exception& e) {
        return std::string("level data: ") + e.what();
    }
    return "";
}

}  // namespace engine
