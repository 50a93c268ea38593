// The level-data loader's working state, shared by its source files:
// level_data.cpp reads the project, templates and scenes; asset_data.cpp
// reads sprites, animations and sounds; data_checks.cpp checks what ties
// the pieces together once all are read. Not part of the engine's API.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/class_info.h"
#include "engine/level_data.h"
#include "engine/struct_reader.h"
#include "engine/world.h"

namespace engine {

struct LevelLoader::Impl : LoadContext {
    explicit Impl(World& w) : world(w) {}

    World& world;

    // Every document read, kept until Finish (deque: they stay put).
    std::deque<JsonDocument> docs;
    const JsonDocument& Keep(JsonDocument doc);

    // Where we are, for messages and for paths.
    const JsonDocument* doc = nullptr;
    std::string file;
    std::string objectPath;
    std::string field;
    const Json* node = nullptr;  // the value being read, for its line
    GameObject* templateRoot = nullptr;
    std::vector<GameObject*>* sceneRoots = nullptr;
    int childDepth = 0;

    struct Deferred {
        std::function<std::string()> resolve;
        const JsonDocument* doc;
        const Json* node;
        std::string objectPath, field;
        GameObject* templateRoot;
        std::vector<GameObject*>* sceneRoots;
    };
    std::vector<Deferred> deferred;

    // Where each component of the data was written (for the lines of the
    // checks made once everything is read).
    struct Place {
        const JsonDocument* doc;
        const Json* node;
    };
    std::unordered_map<const Component*, Place> componentPlaces;

    struct PendingScene {
        std::string name, file;
        std::vector<GameObject*> roots;
    };
    std::deque<PendingScene> scenes;  // deque: root lists stay put while deferred paths point at them
    std::vector<std::pair<GameObject*, std::string>> templateFiles;
    std::vector<std::string> sceneOrder;
    bool templatesResolved = false;

    // Controllers read but not yet built (asset_data.cpp).
    struct PendingController {
        const JsonDocument* doc;
        const Json* node;
        size_t index;
    };
    std::vector<PendingController> pendingControllers;
    void BuildControllers();

    // --- LoadContext ---
    void Defer(std::function<std::string()> resolve) override;  // keeps the place, for the message
    GameObject* FindByPath(std::string_view path) override;      // in the template or scene being read
    GameObject* FindTemplate(std::string_view name) override { return world.FindTemplate(name); }
    const Assets& assets() override { return world.assets(); }
    int LayerIndex(std::string_view name) override { return world.LayerIndex(name); }

    // --- Errors: "file:line: object/path: Class.field: problem" ---
    void Enter(const JsonDocument& d);  // a new file
    [[noreturn]] void Fail(const std::string& problem) const;  // at `node`
    [[noreturn]] void FailAt(const Json& at, const std::string& problem) const;
    // A note for the author: the game runs it, but it looks like a mistake.
    void Note(const Json* at, const std::string& problem) const;

    // --- Objects ---
    GameObject& ReadObject(const Json& j, GameObject* parent);
    void ReadChild(const Json& j, GameObject* parent);
    void ReadComponent(GameObject& o, const Json& j);
    void ReadFields(Component& c, const Json& j);
    void ReadInstance(const Json& j, GameObject* parent);  // a copy of a template placed in a scene
    GameObject& CopyPrototype(const GameObject& src, GameObject* parent, RemapTable& map, const Json& at);

    // --- After reading ---
    void ResolveDeferred();   // every reference, now that every object exists
    void ResolveTemplates();  // the templates' references, before scenes copy them
    void CheckTree(const GameObject& o, const std::string& path);  // the classes' limits
    // Buttons and animation events against the operations of their objects (data_checks.cpp).
    void CheckOperations(const GameObject& o, const std::string& path);
    // The component's line, or that of one of its fields.
    int LineOf(const Component& c, const std::string& fieldName) const;
};

}  // namespace engine
