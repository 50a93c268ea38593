// Reading the level data: the project, the templates and the scenes, with
// their references resolved and their limits checked before play (the
// sprites, animations and sounds are asset_data.cpp's).
#include "engine/level_data.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets.h"
#include "engine/class_info.h"
#include "engine/level_loader_impl.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Walks the text once and stops at the first key written twice in one
// object. A separate pass: the parser's own callbacks search the enclosing
// list at the end of every element, which made long files (a recorded run
// of an hour holds hundreds of thousands of events) take quadratic time.
class DuplicateKeyFinder : public nlohmann::json_sax<Json> {
public:
    std::string twice;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        std::vector<std::string>& seen = open_.back();
        if (std::find(seen.begin(), seen.end(), k) != seen.end()) {
            twice = k;
            return false;
        }
        seen.push_back(k);
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::vector<std::vector<std::string>> open_;  // the keys of each open object
};

}  // namespace

Json ParseJson(const std::string& text, const std::string& where) {
    Json j;
    try {
        j = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        size_t close = what.find("] ");
        if (close != std::string::npos) what = what.substr(close + 2);
        throw DataError{where + ": " + what};
    }
    // A key written twice in one object would quietly lose the first value:
    // refuse it, as any other mistake of the level's author.
    DuplicateKeyFinder finder;
    Json::sax_parse(text, &finder, nlohmann::detail::input_format_t::json, true, /*ignore_comments=*/true);
    if (!finder.twice.empty()) throw DataError{where + ": the key \"" + finder.twice + "\" appears twice in one object"};
    return j;
}

Json ReadJsonFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw DataError{path + ": cannot open the file"};
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), path);
}


// --- The loader's steps ---

void LevelLoader::Impl::Defer(std::function<std::string()> resolve) {
    deferred.push_back({std::move(resolve), file, objectPath, field, templateRoot, sceneRoots});
}

GameObject* LevelLoader::Impl::FindByPath(std::string_view path) {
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

std::string LevelLoader::Impl::Location() const {
    std::string s = file + ": ";
    if (!objectPath.empty()) s += objectPath + ": ";
    if (!field.empty()) s += field + ": ";
    return s;
}

const std::vector<std::string>& LevelLoader::Impl::ObjectKeys() {
    static const std::vector<std::string> keys = {"name",     "tag",        "layer",    "active", "position",
                                                  "rotation", "components", "children", "comment"};
    return keys;
}

void LevelLoader::Impl::ReadObjectHeader(GameObject& o, const Json& j) {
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

GameObject& LevelLoader::Impl::ReadObject(const Json& j, GameObject* parent) {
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

void LevelLoader::Impl::ReadChild(const Json& j, GameObject* parent) {
    if (j.is_object() && j.contains("instance")) {
        if (!sceneRoots) Fail("templates are copied only in scenes (\"instance\")");
        ReadInstance(j, parent);
    } else {
        ReadObject(j, parent);
    }
}

void LevelLoader::Impl::ReadComponent(GameObject& o, const Json& j) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        Fail("a component needs a \"type\" (its class name)");
    std::string type = j["type"].get<std::string>();
    const ClassInfo* info = ClassRegistry::Find(type);
    if (!info) Fail("unknown component \"" + type + "\"");
    Component& c = o.AddComponent(ClassRegistry::Create(*info));
    ReadFields(c, j);
}

void LevelLoader::Impl::ReadFields(Component& c, const Json& j) {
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

void LevelLoader::Impl::ReadInstance(const Json& j, GameObject* parent) {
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

GameObject& LevelLoader::Impl::CopyPrototype(const GameObject& src, GameObject* parent, RemapTable& map) {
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

void LevelLoader::Impl::ResolveDeferred() {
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

void LevelLoader::Impl::ResolveTemplates() {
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

void LevelLoader::Impl::CheckTree(const GameObject& o, const std::string& path) {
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
