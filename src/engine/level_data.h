// Reads the level data into a world and checks all of it before play
// starts. A problem stops the load with one message that names the file,
// the object path, the field and what is wrong, for example
//   data/templates/enemies.json: Slime/HealthBar: EnemyHealthbar._foreground: no object at path "Bar"
//
// The data folder:
//   project.json          scene list, physics layers, layer pairs that never touch, settings
//   sprites/*.txt         pixel art: a palette and rows of characters per frame
//   animations/*.json     clips and animator controllers
//   sounds/*.json         sound definitions (synthesiser parameters)
//   templates/*.json      object templates: {"templates": [object, ...]}
//   scenes/<Name>.json    scenes: {"objects": [object, ...]}
//
// An object: {"name", "tag", "layer", "active", "position", "rotation",
// "components": [{"type": "Class", field: value, ...}], "children": [...]}.
// In a scene, {"instance": "Template", ...} places a copy of a template,
// with "name", "position", "rotation" and "active" overriding the
// template's and "set": {"Path/In/Copy": {"Class": {field: value}}}
// overriding fields (paths in those values are the scene's).
// Every object and component may carry a "comment".
#pragma once

#include <string>

#include "engine/field_types.h"

namespace engine {

class World;

struct DataError {
    std::string message;
};

// Reads the whole data folder. Returns "" or the one message.
std::string LoadLevelData(World& world, const std::string& dataDir);

// Pieces of the same, for tests and tools; each throws DataError. Call
// Finish after the last piece: it resolves references and checks limits.
class LevelLoader {
public:
    explicit LevelLoader(World& world);
    ~LevelLoader();

    void ReadProject(const Json& j, const std::string& file);
    void ReadSprites(const std::string& text, const std::string& file);
    void ReadAnimations(const Json& j, const std::string& file);
    void ReadSounds(const Json& j, const std::string& file);
    void ReadTemplates(const Json& j, const std::string& file);
    // Scenes are read after every template (they may copy templates).
    void ReadScene(const Json& j, const std::string& file, const std::string& name);
    void Finish();

    struct Impl;

private:
    Impl* impl_;
};

// Reads a JSON file (comments allowed); throws DataError naming the file on
// a syntax error or a key written twice in one object.
Json ReadJsonFile(const std::string& path);
Json ParseJson(const std::string& text, const std::string& where);

}  // namespace engine
