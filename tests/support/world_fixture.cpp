/*
 * Loads level data from strings into a world and records what its behaviours do. Load registers
 * the test classes, feeds the loader the project, sprites, animations, sounds, templates and
 * scenes in that order, and turns a data error into text. Recorder's hooks and operations go
 * through Note into one journal for the whole process, so entries from an earlier world stay until
 * a test clears them.
 */
#include "support/world_fixture.h"

#include "engine/log.h"

namespace testing_support {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// The hooks need no entry here, being virtual overrides; fields and operations are listed under
// the names that data and calls by name use.
void Recorder::Describe(engine::ClassBuilder<Recorder>& c) {
    c.Name("Recorder");
    c.Field("label", &Recorder::label);
    c.Field("partner", &Recorder::partner);
    c.Field("spawn", &Recorder::spawn);
    c.Field("hits", &Recorder::hits);
    c.Operation("Ping", &Recorder::Ping);
    c.Operation("Hit", &Recorder::Hit);
    c.Operation("Heal", &Recorder::Heal);
    c.Operation("Say", &Recorder::Say);
    c.Operation("Push", &Recorder::Push);
    c.Operation("Spawn", &Recorder::Spawn);
}

void Recorder::Note(const std::string& what) { Journal().push_back(label + "." + what); }
void Recorder::Awake() { Note("Awake"); }
void Recorder::OnEnable() { Note("OnEnable"); }
void Recorder::Start() { Note("Start"); }
void Recorder::Update() { Note("Update"); }
void Recorder::LateUpdate() { Note("LateUpdate"); }
void Recorder::OnDisable() { Note("OnDisable"); }
void Recorder::OnDestroy() { Note("OnDestroy"); }
void Recorder::Ping() { Note("Ping"); }
void Recorder::Hit(int amount) {
    // With label "A", hits of 5 and 7 leave 12 here and the lines "A.Hit 5" and "A.Hit 7".
    hits += amount;
    Note("Hit " + std::to_string(amount));
}
void Recorder::Heal(float amount) { Note("Heal " + engine::FormatFloat(amount)); }
void Recorder::Say(std::string text) { Note("Say " + text); }
void Recorder::Push(engine::Vec3 v) {
    Note("Push " + engine::FormatFloat(v.x) + "," + engine::FormatFloat(v.y) + "," + engine::FormatFloat(v.z));
}
void Recorder::Spawn() {
    // Noted first, so that this line comes before whatever the new object writes.
    Note("Spawn");
    Instantiate(spawn.object);
}

void Faulty::Describe(engine::ClassBuilder<Faulty>& c) {
    c.Name("Faulty");
    c.Field("missing", &Faulty::missing);
}

void Faulty::Update() { missing->Ping(); }

void RegisterTestClasses() {
    engine::ClassRegistry::Register<Recorder>();
    engine::ClassRegistry::Register<Faulty>();
}

std::string Load(engine::World& world, const DataFiles& files) {
    RegisterTestClasses();
    // Only engine::DataError becomes the returned text; another exception passes on to the caller.
    try {
        engine::LevelLoader loader(world);
        loader.ReadProject(engine::ParseDocument(files.project, "project.json"));
        // The index goes into the name given to the loader, so the second text is "sprites1.txt".
        for (size_t i = 0; i < files.sprites.size(); ++i)
            loader.ReadSprites(files.sprites[i], "sprites" + std::to_string(i) + ".txt");
        for (size_t i = 0; i < files.animations.size(); ++i)
            loader.ReadAnimations(engine::ParseDocument(files.animations[i], "animations" + std::to_string(i) + ".json"));
        for (size_t i = 0; i < files.sounds.size(); ++i)
            loader.ReadSounds(engine::ParseDocument(files.sounds[i], "sounds" + std::to_string(i) + ".json"));
        for (size_t i = 0; i < files.templates.size(); ++i)
            loader.ReadTemplates(engine::ParseDocument(files.templates[i], "templates" + std::to_string(i) + ".json"));
        for (const auto& [name, text] : files.scenes) loader.ReadScene(engine::ParseDocument(text, name + ".json"), name);
        loader.Finish();
    } catch (const engine::DataError& e) {
        return e.message;
    }
    return "";
}

void ExpectProblem(const std::string& problem, const std::string& expected) {
    // Empty needs its own branch: find("") succeeds in any text, so a real problem would pass.
    if (expected.empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(expected), std::string::npos) << problem;
}

void Steps(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step();
}

}  // namespace testing_support
