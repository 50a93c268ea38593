// The level-data loader: good data loads; each kind of broken file stops the
// load with one message naming the file, the object, the field and the
// problem.
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

struct BrokenCase {
    const char* what;
    DataFiles files;
    const char* expected;  // the whole message
};

DataFiles Templates(const char* text) {
    DataFiles f;
    f.templates = {text};
    return f;
}

DataFiles SceneFiles(const char* text) {
    DataFiles f;
    f.templates = {R"({"templates": [{"name": "Shot"}]})"};
    f.scenes = {{"S", text}};
    return f;
}

}  // namespace

TEST(LevelData, BrokenFilesGiveOneClearMessage) {
    const BrokenCase cases[] = {
        {"unknown component", Templates(R"({"templates": [{"name": "A", "components": [{"type": "Nope"}]}]})"),
         "templates0.json: A: unknown component \"Nope\""},
        {"unknown field", Templates(R"({"templates": [{"name": "A", "components": [{"type": "Recorder", "lable": "x"}]}]})"),
         "templates0.json: A: Recorder.lable: unknown field"},
        {"wrong type", Templates(R"({"templates": [{"name": "A", "components": [{"type": "Recorder", "hits": "many"}]}]})"),
         "templates0.json: A: Recorder.hits: expected a whole number (integer)"},
        {"missing object", Templates(R"({"templates": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "partner": "C"}]}]}]})"),
         "templates0.json: A/B: Recorder.partner: no object at path \"C\""},
        {"missing template", SceneFiles(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "spawn": "Shott"}]}]})"),
         "S.json: A: Recorder.spawn: no template named \"Shott\""},
        {"unknown layer", Templates(R"({"templates": [{"name": "A", "layer": "Water"}]})"),
         "templates0.json: A: layer: unknown layer \"Water\""},
        {"unknown object key", SceneFiles(R"({"objects": [{"name": "A", "positon": [0, 0]}]})"),
         "S.json: A: unknown key \"positon\""},
        {"object without a name", SceneFiles(R"({"objects": [{"tag": "Enemy"}]})"),
         "S.json: an object needs a \"name\""},
        {"limit broken", Templates(R"({"templates": [{"name": "A", "components": [{"type": "CircleCollider", "radius": 0}]}]})"),
         "templates0.json: A: CircleCollider.radius: must be above 0"},
        {"instance of a missing template", SceneFiles(R"({"objects": [{"instance": "Ghost"}]})"),
         "S.json: no template named \"Ghost\""},
        {"two templates of one name", Templates(R"({"templates": [{"name": "A"}, {"name": "A"}]})"),
         "templates0.json: A: a second template named \"A\""},
        {"bad vector", SceneFiles(R"({"objects": [{"name": "A", "position": [1]}]})"),
         "S.json: A: position: expected an array of 2 or 3 numbers"},
        {"a key written twice", Templates(R"({"templates": [{"name": "A", "components": [{"type": "Body", "mass": 1, "mass": 2}]}]})"),
         "templates0.json: the key \"mass\" appears twice in one object"},
    };
    for (const BrokenCase& c : cases) {
        World w;
        EXPECT_EQ(Load(w, c.files), c.expected) << c.what;
    }
}

TEST(LevelData, BadJsonAndMissingFilesAreReportedNotThrown) {
    EXPECT_EQ(LoadLevelData(*std::make_unique<World>(), "/nonexistent"),
              "/nonexistent/project.json: cannot open the file");
}

TEST(LevelData, InstancesCopyTemplatesWithOverrides) {
    World w;
    DataFiles f;
    f.templates = {R"({"templates": [
        {"name": "Enemy", "tag": "Enemy", "components": [{"type": "Recorder", "label": "e", "partner": "Eye"}],
         "children": [{"name": "Eye"}]}
    ]})"};
    f.scenes = {{"S", R"({"objects": [
        {"name": "Target"},
        {"instance": "Enemy", "name": "Boss", "position": [3, 4],
         "set": {".": {"Recorder": {"label": "boss", "spawn": "Enemy"}}, "Eye": {}}},
        {"name": "Watcher", "components": [{"type": "Recorder", "partner": "Boss/Eye"}]}
    ]})"}};
    ASSERT_EQ(Load(w, f), "");
    w.LoadScene("S");
    w.Step();
    GameObject* boss = w.Find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->tag(), "Enemy");
    EXPECT_FLOAT_EQ(boss->position().x, 3.0f);
    auto* rec = boss->GetComponent<Recorder>();
    EXPECT_EQ(rec->label, "boss");
    EXPECT_EQ(rec->partner.get(), boss->FindChild("Eye")) << "inner references follow the copy";
    EXPECT_EQ(w.Find("Watcher")->GetComponent<Recorder>()->partner.get(), boss->FindChild("Eye"));
}

TEST(LevelData, SpritesAndAnimationsAreChecked) {
    World w;
    DataFiles f;
    f.sprites = {"palette\n. transparent\nk #000000\n\nframe dot\n.k.\nkkk\n"};
    f.animations = {R"({"clips": [{"name": "blink", "length": 0.5, "frames": ["dot", "dut"]}]})"};
    EXPECT_EQ(Load(w, f), "animations0.json: clip blink: frames: no sprite frame \"dut\"");

    World w2;
    f.sprites = {"palette\nk #000000\n\nframe dot\nkx\n"};
    f.animations = {};
    EXPECT_EQ(Load(w2, f), "sprites0.txt:5: character 'x' is not in the palette");
}
