// Reading the level data: the project, the templates and the scenes, with
// their references resolved and their limits checked before play (the
// sprites, animations and sounds are asset_data.cpp's; what ties objects to
// operations is data_checks.cpp's).
#include "engine/level_data.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/ads.h"
#include "engine/assets.h"
#include "engine/class_info.h"
#include "engine/level_loader_impl.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// --- The file formats, as field tables ---

// What an object and a placed copy of a template share.
struct ObjectHeader {
    // Every header field is optional so that "not written" differs from any value: ApplyHeader
    // then leaves the object as it is, which for a placed copy means the template's own setting.
    std::optional<std::string> tag;
    std::optional<std::string> layer;
    std::optional<bool> active;
    std::optional<Vec3> position;
    std::optional<float> rotation;  // degrees
};

// Generic over T so that both object formats list the same header keys; T must derive from
// ObjectHeader.
template <class T>
void DescribeHeader(StructBuilder<T>& s) {
    s.Field("tag", &ObjectHeader::tag);
    s.Field("layer", &ObjectHeader::layer);
    s.Field("active", &ObjectHeader::active);
    s.Field("position", &ObjectHeader::position).Within(bounds::Coordinate());
    s.Field("rotation", &ObjectHeader::rotation);
}

struct ObjectFile : ObjectHeader {
    std::string name;
    // Components and children stay as pointers into the document. ReadObject walks them itself,
    // because each entry needs its own place for messages and may lead to further objects.
    const Json* components = nullptr;
    const Json* children = nullptr;
};

void Describe(StructBuilder<ObjectFile>& s) {
    s.Field("name", &ObjectFile::name).Required();
    DescribeHeader(s);
    s.Field("components", &ObjectFile::components);
    s.Field("children", &ObjectFile::children);
}

struct InstanceFile : ObjectHeader {
    std::string instance;
    std::optional<std::string> name;
    // Changes to the copy: paths inside it, each mapping class names to the fields to overwrite.
    const Json* set = nullptr;
};

void Describe(StructBuilder<InstanceFile>& s) {
    s.Field("instance", &InstanceFile::instance).Required();
    s.Field("name", &InstanceFile::name);
    DescribeHeader(s);
    s.Field("set", &InstanceFile::set);
    // A missing name keeps the template's name; a name that is written must have something in it.
    s.Check([](const InstanceFile& i) { return i.name && i.name->empty() ? "name: must not be empty" : ""; });
}

// The project's settings: each section is read through the table of what
// it configures. The window's UI settings are the window's to read.
struct SettingsFile {
    std::optional<AdSettings> ads;
    const Json* ui = nullptr;           // the window's
    const Json* preferences = nullptr;  // the app's: where the player's preferences are kept
};

void Describe(StructBuilder<SettingsFile>& s) {
    s.Field("ads", &SettingsFile::ads);
    s.Field("ui", &SettingsFile::ui);
    s.Field("preferences", &SettingsFile::preferences);
    // A null pointer means the section was not written, which is allowed.
    s.Check([](const SettingsFile& f) { return f.ui && !f.ui->is_object() ? "ui: expected an object" : ""; });
    s.Check([](const SettingsFile& f) {
        return f.preferences && !f.preferences->is_object() ? "preferences: expected an object" : "";
    });
}

struct ProjectFile {
    std::vector<std::string> scenes;
    std::optional<std::vector<std::string>> layers;
    std::vector<std::vector<std::string>> ignoreCollisions;  // pairs of layer names
    const Json* settings = nullptr;                          // kept whole for the services, read below
    // Filled so that the sections go through their checks while the file is read; ReadProject
    // hands on the JSON in `settings`, not this.
    std::optional<SettingsFile> checkedSettings;
};

void Describe(StructBuilder<ProjectFile>& s) {
    s.Field("scenes", &ProjectFile::scenes);
    s.Field("layers", &ProjectFile::layers);
    s.Field("ignoreCollisions", &ProjectFile::ignoreCollisions);
    s.Field("settings", [](ProjectFile& p, const Json& j, StructReader& r) {
        // The same value is used twice: the raw JSON is remembered for the world, and a typed
        // reading of it finds mistakes now.
        p.settings = &j;
        r.Value(j, p.checkedSettings.emplace());
    });
    s.Check([](const ProjectFile& p) -> std::string {
        // Leaving "layers" out is fine and keeps the world's existing layers; an empty list is
        // not.
        if (p.layers && p.layers->empty()) return "layers: needs at least one layer";
        if (p.layers && p.layers->size() > 16) return "layers: at most 16 physics layers";
        // The type allows inner lists of any length, and ReadProject takes pair[0] and pair[1]
        // without looking, so the length is settled here.
        for (const auto& pair : p.ignoreCollisions)
            if (pair.size() != 2) return "ignoreCollisions: expected pairs of layer names";
        return "";
    });
}

struct TemplatesFile {
    const Json* templates = nullptr;
};

void Describe(StructBuilder<TemplatesFile>& s) {
    s.Field("templates", &TemplatesFile::templates).Required();
    // Uses the pointer without a null test and so depends on the key being required.
    s.Check([](const TemplatesFile& t) { return t.templates->is_array() ? "" : "templates: expected [object, ...]"; });
}

struct SceneFile {
    const Json* objects = nullptr;
};

void Describe(StructBuilder<SceneFile>& s) {
    s.Field("objects", &SceneFile::objects).Required();
    s.Check([](const SceneFile& t) { return t.objects->is_array() ? "" : "objects: expected [object, ...]"; });
}

// A scene name becomes part of a path, scenes/<name>.json, so separators and a leading dot are
// refused: "../other" would leave the folder. The empty test comes first because name[0] is read
// last.
bool BadSceneName(const std::string& name) {
    return name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.';
}

}  // namespace

// --- Places and messages ---

const JsonDocument& LevelLoader::Impl::Keep(JsonDocument d) {
    // doc, node, componentPlaces and the deferred entries all point into the kept documents until
    // Finish clears them, so docs has to keep its elements in place while it grows.
    docs.push_back(std::move(d));
    return docs.back();
}

// Starts a document with a clean place for messages. templateRoot and sceneRoots are not touched;
// the readers set those per template or scene.
void LevelLoader::Impl::Enter(const JsonDocument& d) {
    doc = &d;
    file = d.file;
    node = &d.root;
    objectPath.clear();
    field.clear();
}

// Takes the whole place from the current state, so callers point `node` (and `field`, where it
// helps) at the culprit before they call. Does not return.
void LevelLoader::Impl::Fail(const std::string& problem) const {
    throw DataError{DataMessage(file, doc && node ? doc->LineOf(*node) : 0, objectPath, field, problem)};
}

// Names the line of another value without moving `node`. `at` must belong to the current document,
// otherwise LineOf gives 0 and the message has no line.
void LevelLoader::Impl::FailAt(const Json& at, const std::string& problem) const {
    throw DataError{DataMessage(file, doc ? doc->LineOf(at) : 0, objectPath, field, problem)};
}

// Same form of message as a failure, but it goes to the log and reading continues.
void LevelLoader::Impl::Note(const Json* at, const std::string& problem) const {
    world.log().Note(DataMessage(file, doc && at ? doc->LineOf(*at) : 0, objectPath, field, problem));
}

// The place and the roots are stored with the action, because by the time it runs the reader is
// somewhere else. `resolve` returns an empty string on success or else the problem.
void LevelLoader::Impl::Defer(std::function<std::string()> resolve) {
    deferred.push_back({std::move(resolve), doc, node, objectPath, field, templateRoot, sceneRoots});
}

// Within a template, paths start below its root. Within a scene, the first part picks a root
// object: "Level/Door/Lock" finds the root "Level" and asks it for "Door/Lock". Only roots already
// added to the list can be found.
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

// Gives the line of the field when it was written, and otherwise that of the component's own JSON,
// as for a field left at its default. A component with no recorded place gives 0.
int LevelLoader::Impl::LineOf(const Component& c, const std::string& fieldName) const {
    auto it = componentPlaces.find(&c);
    if (it == componentPlaces.end() || !it->second.doc || !it->second.node) return 0;
    const Json& j = *it->second.node;
    if (j.is_object() && !fieldName.empty()) {
        auto f = j.find(fieldName);
        if (f != j.end()) return it->second.doc->LineOf(*f);
    }
    return it->second.doc->LineOf(j);
}

// --- Objects ---

static void ApplyHeader(LevelLoader::Impl& m, GameObject& o, const ObjectHeader& h, const Json& j) {
    // `j` must be the JSON that `h` was read from: the layer error below indexes j["layer"], which
    // exists only because h.layer is set.
    if (h.tag) o.SetTag(*h.tag);
    if (h.layer) {
        int layer = m.world.LayerIndex(*h.layer);
        if (layer < 0) {
            m.field = "layer";
            m.FailAt(j["layer"], "unknown layer \"" + ShortText(*h.layer) + "\"");
        }
        o.SetLayer(layer);
    }
    if (h.active) o.SetActive(*h.active);
    if (h.position) o.SetLocalPosition(*h.position);
    if (h.rotation) o.SetLocalRotation(*h.rotation);
}

// Reads an object and everything below it. The name is checked by hand before the field table is
// used, because the path in later messages is built from it.
GameObject& LevelLoader::Impl::ReadObject(const Json& j, GameObject* parent) {
    node = &j;
    if (!j.is_object()) Fail("expected an object description, got " + ShortValue(j));
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get_ref<const std::string&>().empty())
        Fail("an object needs a \"name\"");
    const std::string& name = nameIt->get_ref<const std::string&>();
    // '/' separates the parts of a path, so an object with one in its name could not be reached by
    // FindByPath.
    if (name.find('/') != std::string::npos) {
        node = &*nameIt;
        Fail("object name \"" + ShortText(name) + "\" must not contain '/'");
    }
    // ReadChild and ReadScene send instances elsewhere while a scene is being read, so this key
    // can arrive here only from a template.
    if (j.contains("instance")) {
        node = &j["instance"];
        Fail("unknown key \"instance\" (templates are copied only in scenes)");
    }
    // Put back at the end for the next sibling. A failure skips that, which does no harm as the
    // exception ends the load.
    std::string savedPath = objectPath;
    objectPath = objectPath.empty() ? name : objectPath + "/" + name;
    // childDepth is raised around each list of children: 0 for a root, 1 for its children.
    if (parent && childDepth > kMaxChildDepth)
        Fail("objects nested more than " + std::to_string(kMaxChildDepth) + " deep below their root");
    // Done before the object is created, so it cannot meet itself among its siblings.
    if (parent)
        for (GameObject* sibling : parent->children())
            if (sibling->name() == name) Fail("two children named \"" + ShortText(name) + "\"");

    ObjectFile f;
    StructReader reader(*doc, *this);
    reader.Read(j, f, objectPath);

    GameObject& o = world.CreatePrototype(name, parent);
    // With neither root set, this is the top object of a template. It becomes the start of paths
    // before its components are read, so their fields can already look things up.
    if (!parent && templateRoot == nullptr && sceneRoots == nullptr) templateRoot = &o;
    ApplyHeader(*this, o, f, j);
    field.clear();
    if (f.components) {
        // Moves the place to the array, so a wrong kind of value is reported on its own line and
        // not on the object's.
        node = f.components;
        if (!f.components->is_array()) Fail("\"components\" must be an array");
        for (const Json& c : *f.components) ReadComponent(o, c);
    }
    if (f.children) {
        node = f.children;
        if (!f.children->is_array()) Fail("\"children\" must be an array");
        ++childDepth;
        for (const Json& c : *f.children) ReadChild(c, &o);
        --childDepth;
    }
    objectPath = savedPath;
    return o;
}

// sceneRoots is set only while a scene is read. In a template an instance falls through to
// ReadObject, which refuses it.
void LevelLoader::Impl::ReadChild(const Json& j, GameObject* parent) {
    if (j.is_object() && j.contains("instance") && sceneRoots) {
        ReadInstance(j, parent);
    } else {
        ReadObject(j, parent);
    }
}

void LevelLoader::Impl::ReadComponent(GameObject& o, const Json& j) {
    node = &j;
    auto type = j.is_object() ? j.find("type") : j.end();
    if (!j.is_object() || type == j.end() || !type->is_string())
        Fail("a component needs a \"type\" (its class name)");
    const std::string& name = type->get_ref<const std::string&>();
    const ClassInfo* info = ClassRegistry::Find(name);
    if (!info) {
        node = &*type;
        Fail("unknown component \"" + ShortText(name) + "\"");
    }
    Component& c = o.AddComponent(ClassRegistry::Create(*info));
    // Remembered so that the checks in Finish, long after this JSON was walked, can still name a
    // line.
    componentPlaces[&c] = {doc, &j};
    ReadFields(c, j);
}

// Writes just the keys present in `j`. That makes it serve both a new component, where the rest
// keep their defaults, and a "set" entry, where the rest keep what the template gave them.
void LevelLoader::Impl::ReadFields(Component& c, const Json& j) {
    const ClassInfo& info = c.classInfo();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // "type" was used to create the component, and "comment" is free text for whoever edits
        // the data.
        if (key == "type" || key == "comment") continue;
        field = info.name + "." + ShortText(key);
        node = &it.value();
        // Not in the class's field table: it is the switch that behaviours have, so it is handled
        // before the lookup that would call it unknown.
        if (key == "enabled") {
            auto* b = dynamic_cast<Behaviour*>(&c);
            if (!b) Fail("only behaviours can be disabled");
            if (!it.value().is_boolean()) Fail("expected true or false" + fields::Got(it.value()));
            b->SetEnabled(it.value().get<bool>());
            continue;
        }
        const FieldInfo* f = info.FindField(key);
        if (!f) Fail("unknown field");
        std::string err, where;
        // The bound is tested before the value is loaded, so one outside it never reaches the
        // component. `outside` may be a part of the value, and `where` extends the field name to
        // that part.
        if (const Json* outside = OutsideBound(it.value(), f->bound, err, &where)) {
            field += where;
            FailAt(*outside, err);
        }
        if (!f->load(c, it.value(), *this, err)) Fail(err);
    }
    field.clear();
}

void LevelLoader::Impl::ReadInstance(const Json& j, GameObject* parent) {
    // A copy is made from pointers already in the template, so the template's references have to
    // be resolved first.
    ResolveTemplates();
    node = &j;
    InstanceFile f;
    {
        StructReader reader(*doc, *this);
        reader.Read(j, f, objectPath);
    }
    GameObject* tmpl = world.FindTemplate(f.instance);
    if (!tmpl) {
        node = &j["instance"];
        Fail("no template named \"" + ShortText(f.instance) + "\"");
    }
    // Maps each template object to its copy.
    RemapTable map;
    GameObject& copy = CopyPrototype(*tmpl, parent, map, j);
    // Runs after the whole tree is copied, since a component may refer to an object that comes
    // later in the tree. Until then the copies still refer to the template's objects.
    for (const auto& [from, to] : map)
        for (const auto& c : to->components())
            for (const FieldInfo& fi : c->classInfo().fields) fi.remap(*c, map);
    if (f.name) {
        if (f.name->find('/') != std::string::npos) {
            node = &j["name"];
            Fail("object name \"" + ShortText(*f.name) + "\" must not contain '/'");
        }
        copy.SetName(*f.name);
    }
    if (parent) {
        // The copy is already attached to the parent, so it has to be left out of the comparison.
        // Names of root objects are compared at the end of ReadScene.
        for (GameObject* sibling : parent->children())
            if (sibling != &copy && sibling->name() == copy.name())
                Fail("two children named \"" + ShortText(copy.name()) + "\"");
    } else {
        // Added before the "set" fields are read, so a path in them can start at this copy.
        sceneRoots->push_back(&copy);
    }
    std::string savedPath = objectPath;
    objectPath = objectPath.empty() ? copy.name() : objectPath + "/" + copy.name();
    ApplyHeader(*this, copy, f, j);
    field.clear();
    if (f.set) {
        node = f.set;
        if (!f.set->is_object()) Fail("\"set\" must map paths in the copy to components");
        // For example, "set": {"Arm": {"Class": {fields}}} changes one component of the child Arm,
        // and "." stands for the copy itself.
        for (auto p = f.set->begin(); p != f.set->end(); ++p) {
            node = &p.value();
            GameObject* target = p.key() == "." ? &copy : copy.FindChild(p.key());
            if (!target) Fail("\"set\": no object \"" + ShortText(p.key()) + "\" in the copy of " + tmpl->name());
            if (!p.value().is_object()) Fail("\"set\": expected {\"Class\": {fields}}");
            for (auto k = p.value().begin(); k != p.value().end(); ++k) {
                node = &k.value();
                Component* comp = nullptr;
                // The first component of the class is taken; a second one of the same class on
                // that object cannot be reached this way.
                for (const auto& c : target->components())
                    if (c->className() == k.key()) {
                        comp = c.get();
                        break;
                    }
                if (!comp) Fail("\"set\": \"" + ShortText(p.key()) + "\" has no component " + ShortText(k.key()));
                if (!k.value().is_object()) Fail("\"set\": expected the fields of " + k.key());
                // Replaces the place given by CopyPrototype, so a later problem points at the
                // override and not at the instance as a whole.
                componentPlaces[comp] = {doc, &k.value()};
                ReadFields(*comp, k.value());
            }
        }
    }
    objectPath = savedPath;
}

// Copies the object first and its children after, adding each pair to `map` for the caller's
// remapping.
GameObject& LevelLoader::Impl::CopyPrototype(const GameObject& src, GameObject* parent, RemapTable& map,
                                             const Json& at) {
    GameObject& o = world.CreatePrototype(src.name(), parent);
    o.SetTag(src.tag());
    o.SetLayer(src.layer());
    o.SetActive(src.activeSelf());
    o.SetLocalPosition(src.localPosition());
    o.SetLocalRotation(src.localRotation());
    map[&src] = &o;
    for (const auto& c : src.components()) {
        Component& copy = o.AddComponent(ClassRegistry::Clone(*c));
        // A copied component has no JSON of its own in the scene, so problems with it are placed
        // at the instance.
        componentPlaces[&copy] = {doc, &at};
    }
    for (const GameObject* child : src.children()) CopyPrototype(*child, &o, map, at);
    return o;
}

void LevelLoader::Impl::ResolveDeferred() {
    // Index loop: resolving may not add more, but keep it safe.
    for (size_t i = 0; i < deferred.size(); ++i) {
        // Moved out of the list so that the entry stays valid even if the list grows while it
        // runs.
        Deferred d = std::move(deferred[i]);
        // Restores the state Defer saved: Fail then names the place where the reference was
        // written, and FindByPath searches the template or scene it belongs to.
        doc = d.doc;
        file = d.doc ? d.doc->file : file;
        node = d.node;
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

// Runs once, before the first copy is made. Whatever is deferred after that belongs to scenes and
// waits for Finish.
void LevelLoader::Impl::ResolveTemplates() {
    if (templatesResolved) return;
    // ResolveDeferred overwrites the current place and clears the roots, yet this can be called in
    // the middle of reading, so all of it is saved and put back. The strings are copied for that
    // reason.
    const JsonDocument* d = doc;
    const Json* n = node;
    std::string f = file, p = objectPath, fl = field;
    GameObject* t = templateRoot;
    auto* s = sceneRoots;
    ResolveDeferred();
    doc = d;
    node = n;
    file = f;
    objectPath = p;
    field = fl;
    templateRoot = t;
    sceneRoots = s;
    templatesResolved = true;
}

// Expects `file` to be set and all references resolved. Notes are logged before the checks, so an
// object's notes appear even when one of its checks ends the load.
void LevelLoader::Impl::CheckTree(const GameObject& o, const std::string& path) {
    objectPath = path;
    for (const auto& c : o.components())
        for (const auto& note : c->classInfo().notes) {
            std::string text = note(*c);
            if (text.empty()) continue;
            // Notes and checks return "field: text". Without a ": " the whole text is taken as the
            // name, no such field is found, and LineOf falls back to the component.
            std::string fieldName = text.substr(0, text.find(": "));
            world.log().Note(DataMessage(file, LineOf(*c, fieldName), objectPath, "", c->className() + "." + text));
        }
    for (const auto& c : o.components())
        for (const auto& check : c->classInfo().checks) {
            std::string problem = check(*c);
            if (problem.empty()) continue;
            std::string fieldName = problem.substr(0, problem.find(": "));
            throw DataError{DataMessage(file, LineOf(*c, fieldName), objectPath, "", c->className() + "." + problem)};
        }
    for (const GameObject* child : o.children()) CheckTree(*child, path + "/" + child->name());
}

// --- The pieces ---

LevelLoader::LevelLoader(World& world) : impl_(new Impl(world)) {}
LevelLoader::~LevelLoader() { delete impl_; }

// Has to come before templates and scenes, whose objects name layers that are looked up in the
// world.
void LevelLoader::ReadProject(JsonDocument d) {
    Impl& m = *impl_;
    const JsonDocument& doc = m.Keep(std::move(d));
    m.Enter(doc);
    ProjectFile p;
    StructReader reader(doc, m);
    reader.Read(doc.root, p, "");
    const Json& j = doc.root;
    if (p.layers) {
        m.field = "layers";
        // The file's list replaces the world's; a layer's index is its position in the list.
        m.world.layers().clear();
        for (size_t i = 0; i < p.layers->size(); ++i) {
            const std::string& n = (*p.layers)[i];
            // The world holds just the layers added so far, so finding the name means it was
            // written earlier in this list.
            if (m.world.LayerIndex(n) >= 0) m.FailAt(j["layers"][i], "layer \"" + ShortText(n) + "\" twice");
            m.world.layers().push_back(n);
        }
    }
    // Follows the layers because the pairs are turned into indices of the new list.
    m.field = "ignoreCollisions";
    for (size_t i = 0; i < p.ignoreCollisions.size(); ++i) {
        const auto& pair = p.ignoreCollisions[i];
        int a = m.world.LayerIndex(pair[0]);
        int b = m.world.LayerIndex(pair[1]);
        if (a < 0 || b < 0)
            m.FailAt(j["ignoreCollisions"][i], "unknown layer \"" + ShortText(a < 0 ? pair[0] : pair[1]) + "\"");
        m.world.physics().SetLayersCollide(a, b, false);
    }
    m.field = "scenes";
    for (size_t i = 0; i < p.scenes.size(); ++i) {
        if (BadSceneName(p.scenes[i])) m.FailAt(j["scenes"][i], "bad scene name \"" + ShortText(p.scenes[i]) + "\"");
        m.sceneOrder.push_back(p.scenes[i]);
    }
    if (p.settings) m.world.settings() = *p.settings;
    m.field.clear();
}

void LevelLoader::ReadTemplates(JsonDocument d) {
    Impl& m = *impl_;
    m.BuildControllers();
    const JsonDocument& doc = m.Keep(std::move(d));
    m.Enter(doc);
    // Once the templates are resolved, ResolveTemplates does nothing more, so a template added now
    // could be copied with its references still open.
    if (m.templatesResolved) m.Fail("templates must be read before scenes");
    TemplatesFile f;
    StructReader reader(doc, m);
    reader.Read(doc.root, f, "");
    for (const Json& t : *f.templates) {
        // Both must be null for ReadObject to take the next object as a template root.
        m.templateRoot = nullptr;
        m.sceneRoots = nullptr;
        m.childDepth = 0;
        GameObject& root = m.ReadObject(t, nullptr);
        // Asked before AddTemplate, so the new root does not find itself. Names are shared by all
        // template files, not just this one.
        if (m.world.FindTemplate(root.name())) {
            m.objectPath = root.name();
            m.node = &t;
            m.Fail("a second template named \"" + ShortText(root.name()) + "\"");
        }
        m.world.AddTemplate(root);
        // Finish checks the templates after other files have been entered and needs the right name
        // for its messages.
        m.templateFiles.push_back({&root, doc.file});
        m.templateRoot = nullptr;
    }
}

void LevelLoader::ReadScene(JsonDocument d, const std::string& name) {
    Impl& m = *impl_;
    m.BuildControllers();
    const JsonDocument& doc = m.Keep(std::move(d));
    // Comes before Enter, since it restores the place it was called with.
    m.ResolveTemplates();
    m.Enter(doc);
    SceneFile f;
    StructReader reader(doc, m);
    reader.Read(doc.root, f, "");
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        m.Fail("bad scene name \"" + ShortText(name) + "\"");
    m.scenes.push_back({name, doc.file, {}});
    // sceneRoots and the scene's deferred entries keep the address of this list until Finish, so
    // the elements of `scenes` must stay where they are as more are read.
    auto& roots = m.scenes.back().roots;
    m.templateRoot = nullptr;
    m.sceneRoots = &roots;
    for (const Json& o : *f.objects) {
        m.childDepth = 0;
        // ReadInstance adds its copy to the roots itself, while ReadObject leaves that to the
        // caller.
        if (o.is_object() && o.contains("instance")) {
            m.ReadInstance(o, nullptr);
        } else {
            GameObject& root = m.ReadObject(o, nullptr);
            roots.push_back(&root);
        }
    }
    // Done once all objects are in, because "name" in an instance can change the name its template
    // gave. The later of the two is the one reported.
    for (size_t a = 0; a < roots.size(); ++a)
        for (size_t b = a + 1; b < roots.size(); ++b)
            if (roots[a]->name() == roots[b]->name()) {
                m.objectPath.clear();
                m.node = &(*f.objects)[b];
                m.Fail("two root objects named \"" + ShortText(roots[a]->name()) + "\" (paths would be ambiguous)");
            }
    m.sceneRoots = nullptr;
}

// Ends the load: references first, then checks that rely on them, then the scenes are given to the
// world. Nothing can be read with line numbers from these documents afterwards.
void LevelLoader::Finish() {
    Impl& m = *impl_;
    m.BuildControllers();
    // Needed here for a load without scenes; after a scene has been read it returns at once.
    m.ResolveTemplates();
    m.ResolveDeferred();
    for (const auto& [root, file] : m.templateFiles) {
        m.file = file;
        m.CheckTree(*root, root->name());
        m.CheckOperations(*root, root->name());
    }
    for (const auto& s : m.scenes) {
        m.file = s.file;
        for (GameObject* r : s.roots) {
            m.CheckTree(*r, r->name());
            m.CheckOperations(*r, r->name());
        }
    }
    // A scene the project lists but nobody read is an error here, which also ensures that the
    // search further down finds every name.
    for (const std::string& name : m.sceneOrder) {
        auto it = std::find_if(m.scenes.begin(), m.scenes.end(), [&](const auto& s) { return s.name == name; });
        if (it == m.scenes.end()) throw DataError{"project: scene \"" + ShortText(name) + "\" was not read"};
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
    // componentPlaces, doc and node point into the documents, so they are dropped together with
    // them.
    m.scenes.clear();
    m.componentPlaces.clear();
    m.docs.clear();
    m.doc = nullptr;
    m.node = nullptr;
}

const std::vector<std::string>& LevelLoader::sceneList() const { return impl_->sceneOrder; }

// A missing folder gives an empty list, not an error, so a project may leave out sprites or
// sounds. `extension` includes the dot.
static std::vector<std::string> FilesIn(const std::string& dir, const std::string& extension) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path().string());
    // Directory order differs between systems; sorting makes the load order, and so the first
    // error reported, the same everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError{path + ": cannot open the file"};
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw DataError{path + ": cannot read the file"};
    return ss.str();
}

// Hands back the values without their text, so the caller can no longer ask for a line.
Json ReadJsonFile(const std::string& path) { return ReadDocument(path).root; }

// Returns an empty string on success or a one-line message. The world is filled as files are read,
// so after a failure it may hold part of the data.
std::string LoadLevelData(World& world, const std::string& dataDir) {
    try {
        LevelLoader loader(world);
        std::string projectFile = dataDir + "/project.json";
        loader.ReadProject(ReadDocument(projectFile));
        for (const std::string& f : FilesIn(dataDir + "/sprites", ".txt")) loader.ReadSprites(ReadText(f), f);
        for (const std::string& f : FilesIn(dataDir + "/animations", ".json")) loader.ReadAnimations(ReadDocument(f));
        for (const std::string& f : FilesIn(dataDir + "/sounds", ".json")) loader.ReadSounds(ReadDocument(f));
        // All templates are read before any scene, because ReadTemplates refuses to run once a
        // scene has resolved them.
        for (const std::string& f : FilesIn(dataDir + "/templates", ".json")) loader.ReadTemplates(ReadDocument(f));
        // ReadProject itself accepts a project without scenes; a full load does not.
        if (loader.sceneList().empty()) throw DataError{projectFile + ": scenes: the project needs at least one scene"};
        for (const std::string& name : loader.sceneList())
            loader.ReadScene(ReadDocument(dataDir + "/scenes/" + name + ".json"), name);
        loader.Finish();
    } catch (const DataError& e) {
        return e.message;
    } catch (const Json::exception& e) {
        // Every reader checks the kinds of values before it takes them; a
        // library exception here is our mistake, and still not a crash.
        return DataMessage(dataDir, 0, "", "", ShortText(e.what()));
    }
    return "";
}

}  // namespace engine
