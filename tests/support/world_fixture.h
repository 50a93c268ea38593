// Small worlds for engine tests: level data given as JSON text, and a
// recording behaviour whose hooks and operations write what happened into
// one shared journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/class_info.h"
#include "engine/level_data.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace testing_support {

// Everything recorders saw, in order: "A.Awake", "B.Hit 12", ...
std::vector<std::string>& Journal();

// Writes its hooks and operation calls into the journal, prefixed with its
// `label` (level data).
class Recorder : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Recorder>& c);

    std::string label = "R";
    engine::ObjectRef partner;        // for handle tests
    engine::TemplateRef spawn;        // created by Spawn()
    int hits = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Ping();
    void Hit(int amount);
    void Heal(float amount);
    void Say(std::string text);
    void Push(engine::Vec3 v);
    void Spawn();

    void Note(const std::string& what);
};

// Dereferences an absent reference in Update: a platform fault every frame.
class Faulty : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<Faulty>& c);
    engine::Ref<Recorder> missing;
    void Update() override;
};

void RegisterTestClasses();

// A world with the test classes and the given level data. Each argument is
// the JSON text of the file kind; scenes are {name: text}.
struct DataFiles {
    std::string project = R"({"scenes": [], "layers": ["Default", "Player", "Enemy"]})";
    std::vector<std::string> sprites;
    std::vector<std::string> animations;
    std::vector<std::string> sounds;
    std::vector<std::string> templates;
    std::vector<std::pair<std::string, std::string>> scenes;
};

// Loads the files into `world`; returns "" or the loader's message.
std::string Load(engine::World& world, const DataFiles& files);

// A loader's result as a case expects it: "" when `expected` is empty,
// otherwise a message that contains `expected`.
void ExpectProblem(const std::string& problem, const std::string& expected);

// Steps n times.
void Steps(engine::World& world, int n);

}  // namespace testing_support
