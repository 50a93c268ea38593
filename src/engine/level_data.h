// Reads the level data into a world and checks all of it before play
// starts. A problem stops the load with one message that names the file,
// the line, the object path, the field and what is wrong, for example
//   data/templates/enemies.json:14: Slime/HealthBar: EnemyHealthbar._foreground: no object at path "Bar"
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
// with "name", "tag", "layer", "position", "rotation" and "active"
// overriding the template's and "set": {"Path/In/Copy": {"Class": {field:
// value}}} overriding fields (paths in those values are the scene's).
// Every object and component may carry a "comment".
//
// Beyond the checks of each class's fields, the loader checks that every
// button's operation and every animation event is answered by a behaviour
// of the object it calls, with an argument of a kind the operation takes;
// objects nest at most kMaxChildDepth deep.
#pragma once

#include <string>
#include <vector>

#include "engine/field_types.h"
#include "engine/json_document.h"

namespace engine {

class World;

// Children below children below ... a root: at most this many levels.
constexpr int kMaxChildDepth = 16;

// Reads the whole data folder. Returns "" or the one message.
std::string LoadLevelData(World& world, const std::string& dataDir);

// Pieces of the same, for tests and tools; each throws DataError. Call
// Finish after the last piece: it resolves references and checks limits.
class LevelLoader {
public:
    explicit LevelLoader(World& world);
    ~LevelLoader();

    // The loader keeps each document until Finish, so that later checks
    // can name the line of what they refuse.
    void ReadProject(JsonDocument doc);
    void ReadSprites(const std::string& text, const std::string& file);
    void ReadAnimations(JsonDocument doc);
    void ReadSounds(JsonDocument doc);
    void ReadTemplates(JsonDocument doc);
    // Scenes are read after every template (they may copy templates).
    void ReadScene(JsonDocument doc, const std::string& name);
    void Finish();

    // The scene names of the project, in its order.
    const std::vector<std::string>& sceneList() const;

    struct Impl;

private:
    Impl* impl_;
};

// A JSON file's values alone, read with the same limits (ReadDocument).
Json ReadJsonFile(const std::string& path);


}  // namespace engine
