// Writing into a template: what a behaviour writes into a template's own
// component is carried by every copy made afterwards, while the copies made
// before keep their values; a template that is absent or lacks the
// component is a reported fault, not a crash.
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Writes its `amount` into its template's Recorder when it first runs, as
// a monster writes its damage into the template of its shots.
class TemplateWriter : public Behaviour {
public:
    static void Describe(ClassBuilder<TemplateWriter>& c) {
        c.Name("TemplateWriter");
        c.Field("shot", &TemplateWriter::shot);
        c.Field("amount", &TemplateWriter::amount);
    }
    TemplateRef shot;
    int amount = 0;
    void Start() override { shot.Edit<Recorder>().hits = amount; }
};

class TemplateEdit : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::Register<TemplateWriter>();
        DataFiles f;
        f.templates = {R"({"templates": [
            {"name": "Shot", "components": [{"type": "Recorder", "label": "S", "hits": 1}]},
            {"name": "Bare"},
            {"name": "Five", "components": [{"type": "TemplateWriter", "shot": "Shot", "amount": 5}]},
            {"name": "Ten", "components": [{"type": "TemplateWriter", "shot": "Shot", "amount": 10}]},
            {"name": "Wrong", "components": [{"type": "TemplateWriter", "shot": "Bare", "amount": 3}]},
            {"name": "Nowhere", "components": [{"type": "TemplateWriter", "amount": 3}]}
        ]})"};
        ASSERT_EQ(Load(w, f), "");
    }
    int ShotHits() { return w.Instantiate(w.FindTemplate("Shot"))->GetComponent<Recorder>()->hits; }
    World w;
};

TEST_F(TemplateEdit, LaterCopiesCarryTheValueWrittenLastAndEarlierOnesKeepTheirs) {
    GameObject* before = w.Instantiate(w.FindTemplate("Shot"));
    w.Instantiate(w.FindTemplate("Five"));
    w.Step();
    int afterFive = ShotHits();
    w.Instantiate(w.FindTemplate("Ten"));
    w.Step();
    EXPECT_EQ(before->GetComponent<Recorder>()->hits, 1) << "a copy made before the write keeps its value";
    EXPECT_EQ(afterFive, 5);
    EXPECT_EQ(ShotHits(), 10) << "the writer that started last decides";
    EXPECT_EQ(w.FindTemplate("Shot")->GetComponent<Recorder>()->hits, 10) << "the template itself holds it";
}

TEST_F(TemplateEdit, AnAbsentTemplateOrAMissingComponentIsAReportedFault) {
    w.Instantiate(w.FindTemplate("Wrong"));
    w.Instantiate(w.FindTemplate("Nowhere"));
    w.Step();
    ASSERT_EQ(w.log().errors().size(), 2u);
    EXPECT_NE(w.log().errors()[0].find("template \"Bare\" has no Recorder"), std::string::npos) << w.log().errors()[0];
    EXPECT_NE(w.log().errors()[1].find("absent template"), std::string::npos) << w.log().errors()[1];
    EXPECT_EQ(ShotHits(), 1);
}

}  // namespace
