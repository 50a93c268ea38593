// Fields declared once in a class's header: the class table lists them in
// declaration order under their member names, public or private, and the
// level data, the copies of templates and the state dump all go through
// that one list.
#include "engine/state_dump.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

class Walker : public Behaviour {
public:
    static void Describe(ClassBuilder<Walker>& c) {
        c.Name("DeclaredWalker");
        c.Field("extra", &Walker::extra);  // written out after the declared ones
    }

    FIELDS_OF(Walker);
    DECLARE_FIELD(float, _speed) = 3.0f;
    DECLARE_FIELD(ObjectRef, target);
    std::vector<Vec3> trail;  // a plain member: not level data
    DECLARE_FIELD(std::vector<TemplateRef>, drops);
    int extra = 0;

    float secretShown() const { return _secret; }

private:
    DECLARE_FIELD(float, _secret) = 1.5f;
    DECLARE_FIELD(bool, _ready) = true;
};

// No FIELDS_OF at all: nothing is added behind its back.
class Plain : public Behaviour {
public:
    static void Describe(ClassBuilder<Plain>& c) {
        c.Name("DeclaredPlain");
        c.Field("count", &Plain::count);
    }
    int count = 0;
};

std::vector<std::string> FieldNames(const ClassInfo& info) {
    std::vector<std::string> names;
    for (const FieldInfo& f : info.fields) names.push_back(f.name);
    return names;
}

TEST(DeclaredFields, AreListedInDeclarationOrderWithTheClassesOwnAfter) {
    EXPECT_EQ(FieldNames(ClassRegistry::Register<Walker>()),
              (std::vector<std::string>{"_speed", "target", "drops", "_secret", "_ready", "extra"}));
    EXPECT_EQ(FieldNames(ClassRegistry::Register<Plain>()), std::vector<std::string>{"count"});
    EXPECT_EQ(ClassOf<Walker>().FindField("_secret")->typeName, std::string("number"));
}

TEST(DeclaredFields, LoadCopyAndDumpThroughTheOneList) {
    ClassRegistry::Register<Walker>();
    World w;
    DataFiles f;
    f.templates = {R"({"templates": [
        {"name": "Drop"},
        {"name": "W", "components": [{"type": "DeclaredWalker", "_speed": 7, "target": "Goal", "drops": ["Drop"],
                                      "_secret": 0.25, "_ready": false, "extra": 4}],
         "children": [{"name": "Goal"}]}
    ]})"};
    ASSERT_EQ(Load(w, f), "");
    GameObject* copy = w.Instantiate(w.FindTemplate("W"));
    const Walker& walker = *copy->GetComponent<Walker>();
    EXPECT_FLOAT_EQ(walker._speed, 7.0f);
    EXPECT_EQ(walker.target.get(), copy->FindChild("Goal")) << "a reference into the copy follows the copy";
    ASSERT_EQ(walker.drops.size(), 1u);
    EXPECT_FLOAT_EQ(walker.secretShown(), 0.25f);

    Json dumped = DumpObject(*copy)["components"]["DeclaredWalker"];
    std::vector<std::string> keys;
    for (auto it = dumped.begin(); it != dumped.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"_speed", "target", "drops", "_secret", "_ready", "extra"}));
    EXPECT_EQ(dumped["_ready"], false);
    EXPECT_EQ(dumped["drops"], Json::array({"Drop"}));
}

TEST(DeclaredFields, AnUnknownNameIsStillRefused) {
    ClassRegistry::Register<Walker>();
    World w;
    DataFiles f;
    f.templates = {R"({"templates": [{"name": "W", "components": [{"type": "DeclaredWalker", "speed": 7}]}]})"};
    EXPECT_EQ(Load(w, f), "templates0.json:1: W: DeclaredWalker.speed: unknown field");
}

}  // namespace
