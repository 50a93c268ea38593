// The level-data loader's working state, shared by its two source files:
// level_data.cpp reads the project, templates and scenes; asset_data.cpp
// reads sprites, animations and sounds. Not part of the engine's API.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/class_info.h"
#include "engine/level_data.h"
#include "engine/world.h"

namespace engine {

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
    void Defer(std::function<std::string()> resolve) override;  // keeps the place, for the message
    GameObject* FindByPath(std::string_view path) override;      // in the template or scene being read
    GameObject* FindTemplate(std::string_view name) override { return world.FindTemplate(name); }
    const Assets& assets() override { return world.assets(); }
    int LayerIndex(std::string_view name) override { return world.LayerIndex(name); }

    // --- Errors: "file: object/path: Class.field: problem" ---
    std::string Location() const;
    [[noreturn]] void Fail(const std::string& problem) const { throw DataError{Location() + problem}; }

    // --- Objects ---
    static const std::vector<std::string>& ObjectKeys();
    void ReadObjectHeader(GameObject& o, const Json& j);  // tag, layer, active, position, rotation
    GameObject& ReadObject(const Json& j, GameObject* parent);
    void ReadChild(const Json& j, GameObject* parent);
    void ReadComponent(GameObject& o, const Json& j);
    void ReadFields(Component& c, const Json& j);
    void ReadInstance(const Json& j, GameObject* parent);  // a copy of a template placed in a scene
    GameObject& CopyPrototype(const GameObject& src, GameObject* parent, RemapTable& map);

    // --- After reading ---
    void ResolveDeferred();   // every reference, now that every object exists
    void ResolveTemplates();  // the templates' references, before scenes copy them
    void CheckTree(const GameObject& o, const std::string& path);  // the classes' limits
};

}  // namespace engine
