// The state dump's shape, as headless runs write it with --state and the
// soak and the tests read it: the world's header, and for each object its
// name, tag, activity, place, parent and components, with each kind of
// field written the way it is read from the level data.
#include "engine/state_dump.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// A behaviour with one field of each reference kind.
class DumpProbe : public Behaviour {
public:
    static void Describe(ClassBuilder<DumpProbe>& c) {
        c.Name("DumpProbe");
        c.Field("other", &DumpProbe::other);
        c.Field("kind", &DumpProbe::kind);
        c.Field("kinds", &DumpProbe::kinds);
        c.Field("partner", &DumpProbe::partner);
        c.Field("nobody", &DumpProbe::nobody);
    }
    ObjectRef other;                 // an object
    TemplateRef kind;                // a template
    std::vector<TemplateRef> kinds;  // a list of them
    Ref<Recorder> partner;           // a component, written as its object's name
    ObjectRef nobody;                // never set
};

DataFiles Scene() {
    DataFiles f;
    f.templates = {R"({"templates": [{"name": "Bolt"}, {"name": "Spark"}]})"};
    f.scenes = {{"S", R"({"objects": [
        {"name": "Target", "components": [{"type": "Recorder", "label": "T"}]},
        {"name": "Probe", "tag": "Probe", "position": [1, 2], "rotation": 90, "components": [
            {"type": "DumpProbe", "other": "Target", "kind": "Bolt", "kinds": ["Bolt", "Spark"], "partner": "Target"},
            {"type": "Recorder", "label": "P", "enabled": false}]},
        {"name": "Off", "active": false},
        {"name": "Folder", "active": false, "children": [{"name": "Inside", "position": [0, 1]}]}
    ]})"}};
    return f;
}

const Json* Dumped(const Json& world, const std::string& name) {
    for (const Json& o : world["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

class StateDump : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::Register<DumpProbe>();
        ASSERT_EQ(Load(w, Scene()), "");
        w.LoadScene("S");
        Steps(w, 3);
    }
    World w;
};

}  // namespace

TEST_F(StateDump, TheWorldLeadsWithItsClockAndSceneThenItsObjects) {
    Json d = DumpWorld(w);
    std::vector<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "unscaledTime", "timeScale", "scene", "objects"}));
    EXPECT_EQ(d["frame"], 3);
    EXPECT_EQ(d["scene"], "S");
    EXPECT_EQ(d["timeScale"], 1.0);
    for (const char* name : {"Target", "Probe", "Off", "Folder", "Inside"})
        EXPECT_NE(Dumped(d, name), nullptr) << name << ": live objects are listed, active or not";
}

TEST_F(StateDump, EachFieldKindIsWrittenAsTheLevelDataNamesIt) {
    Json d = DumpWorld(w);
    ASSERT_NE(Dumped(d, "Probe"), nullptr);
    Json expected = Json::parse(R"({
        "name": "Probe", "tag": "Probe", "active": true, "position": [1, 2, 0], "rotation": 90,
        "components": {
            "DumpProbe": {"other": "Target", "kind": "Bolt", "kinds": ["Bolt", "Spark"], "partner": "Target",
                          "nobody": null},
            "Recorder": {"label": "P", "partner": null, "spawn": null, "hits": 0, "enabled": false}}
    })");
    EXPECT_EQ(*Dumped(d, "Probe"), expected) << Dumped(d, "Probe")->dump(2);

    // A reference whose object is gone reads as absent; an enabled
    // behaviour carries no "enabled" key.
    w.Destroy(*w.Find("Target"));
    w.Find("Probe")->GetComponent<Recorder>()->SetEnabled(true);
    Steps(w, 1);
    Json after = DumpObject(*w.Find("Probe"));
    EXPECT_EQ(after["components"]["DumpProbe"]["other"], nullptr);
    EXPECT_EQ(after["components"]["DumpProbe"]["partner"], nullptr);
    EXPECT_EQ(after["components"]["DumpProbe"]["kinds"], Json::parse(R"(["Bolt", "Spark"])"));
    EXPECT_FALSE(after["components"]["Recorder"].contains("enabled"));
}

TEST_F(StateDump, ActiveIsFalseForAnObjectSwitchedOffAndForTheChildrenOfOne) {
    Json d = DumpWorld(w);
    struct Case {
        const char* name;
        bool active;
    };
    for (Case c : {Case{"Probe", true}, Case{"Off", false}, Case{"Folder", false}, Case{"Inside", false}}) {
        SCOPED_TRACE(c.name);
        const Json* o = Dumped(d, c.name);
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->contains("active"));
        EXPECT_EQ((*o)["active"], c.active);
    }
    EXPECT_EQ((*Dumped(d, "Inside"))["parent"], "Folder");
    EXPECT_EQ((*Dumped(d, "Inside"))["position"], Json::parse("[0, 1, 0]"));
    EXPECT_FALSE(Dumped(d, "Probe")->contains("parent"));
}
