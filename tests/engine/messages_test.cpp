// Named operations: messages to every behaviour of an object, argument
// conversion, the error when nobody answers, and faults caught per call.
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Checks how SendMessage hands a named operation to the behaviours of one object, and how failures
// end up in the world's log. The fixture loads a scene, steps once so that its objects exist, and
// clears the journal, leaving only what a test's own messages write. Target carries two Recorders,
// which shows order and repeated faults, while Mute has no component to answer. Messages are
// delivered before SendMessage returns, so tests read the journal without another step.
struct MessageWorld : ::testing::Test {
    World w;
    GameObject* target = nullptr;
    void SetUp() override {
        DataFiles f;
        f.scenes = {{"S", R"({"objects": [
            {"name": "Target", "components": [{"type": "Recorder", "label": "first"}, {"type": "Recorder", "label": "second"}]},
            {"name": "Mute"}
        ]})"}};
        ASSERT_EQ(Load(w, f), "");
        w.LoadScene("S");
        w.Step();
        target = w.Find("Target");
        Journal().clear();
    }
};

}  // namespace

TEST_F(MessageWorld, ReachesEveryBehaviourInOrder) {
    EXPECT_TRUE(w.SendMessage(*target, "Ping"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first.Ping", "second.Ping"}));
    EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(MessageWorld, ArgumentsConvertAsTheOperationDeclares) {
    struct Case {
        Arg arg;
        const char* op;
        const char* expected;
    };
    const Case cases[] = {
        {12.0f, "Hit", "first.Hit 12"},     // a whole float reaches an int unchanged
        {12.6f, "Hit", "first.Hit 13"},     // others round to the nearest
        {-3.0f, "Hit", "first.Hit -3"},
        {7, "Heal", "first.Heal 7"},        // an int reaches a float
        {2.5f, "Heal", "first.Heal 2.5"},
        {std::string("hi"), "Say", "first.Say hi"},
        {Vec3{1, 2, 3}, "Push", "first.Push 1,2,3"},
        {5, "Ping", "first.Ping"},          // an operation without a parameter ignores the argument
    };
    for (const Case& c : cases) {
        Journal().clear();
        w.SendMessage(*target, c.op, c.arg);
        // Both Recorders answer, so a delivery leaves two entries and only the first is compared.
        // This check must stop the test before an empty journal is indexed.
        ASSERT_FALSE(Journal().empty()) << c.op;
        EXPECT_EQ(Journal()[0], c.expected);
    }
    EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(MessageWorld, NoReceiverIsAReportedErrorAndTheSenderGoesOn) {
    EXPECT_FALSE(w.SendMessage(*w.Find("Mute"), "TakeDamageLoc", Vec3{1, 0, 0}));
    // Stops the test if the count is wrong, since the lines below read the first error.
    ASSERT_EQ(w.log().errors().size(), 1u);
    EXPECT_NE(w.log().errors()[0].find("TakeDamageLoc"), std::string::npos);
    EXPECT_NE(w.log().errors()[0].find("no receiver"), std::string::npos);
    EXPECT_TRUE(w.log().lines().empty()) << "errors stay apart from the game's log lines";
}

TEST_F(MessageWorld, ArgumentOfTheWrongKindFaultsOnlyThatCall) {
    // The text cannot become the number Hit takes, so neither Recorder writes an entry. The faults
    // are caught inside SendMessage and do not reach the test.
    w.SendMessage(*target, "Hit", std::string("ten"));
    EXPECT_TRUE(Journal().empty());
    ASSERT_EQ(w.log().errors().size(), 1u) << "reported once, although both behaviours faulted";
    EXPECT_NE(w.log().errors()[0].find("Recorder.Hit"), std::string::npos);
    EXPECT_NE(w.log().errors()[0].find("wrong kind"), std::string::npos);
}

TEST(Faults, AFaultingBehaviourIsReportedOnceAndTheNextOneRuns) {
    World w;
    DataFiles f;
    f.scenes = {{"S", R"({"objects": [
        {"name": "Bad", "components": [{"type": "Faulty"}]},
        {"name": "Good", "components": [{"type": "Recorder", "label": "good"}]}
    ]})"}};
    ASSERT_EQ(Load(w, f), "");
    w.LoadScene("S");
    Journal().clear();
    Steps(w, 10);
    int updates = 0;
    for (const std::string& s : Journal())
        if (s == "good.Update") ++updates;
    // Bad comes before Good in the scene, so a fault that ended the whole pass would cost Good its
    // updates. The step that loads the scene also updates it, hence ten for ten steps.
    EXPECT_EQ(updates, 10);
    ASSERT_EQ(w.log().errors().size(), 1u);
    EXPECT_NE(w.log().errors()[0].find("Faulty.Update"), std::string::npos);
    // Faulty keeps being called after it faults: of its ten faults the first is listed and the
    // other nine are only counted.
    EXPECT_EQ(w.log().repeatedErrors(), 9);
}
