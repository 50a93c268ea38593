// Delayed and repeating calls and timed routines, in game time.
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Counts its calls and runs routines that the tests start.
class Clockwork : public Behaviour {
public:
    // Operations are registered here under string names, and those strings are what Invoke and
    // InvokeRepeating are given below. A method that is not listed cannot be reached by name,
    // which is the case the "Nope" test relies on.
    static void Describe(ClassBuilder<Clockwork>& c) {
        c.Name("Clockwork");
        c.Operation("Tick", &Clockwork::Tick);
        c.Operation("Once", &Clockwork::Once);
    }
    int ticks = 0;
    int once = 0;
    std::vector<std::string> trail;

    void Tick() { ++ticks; }
    void Once() { ++once; }

    // Logs one entry before each wait and one after the last, so the trail shows how often the
    // routine was resumed. With "a", 0.5 and 2 it writes a0 at once, a1 at 0.5 s and "a end" at
    // 1.0 s. The name is taken by value because the coroutine must own it across its suspensions.
    Routine Steps(std::string name, float wait, int times) {
        for (int i = 0; i < times; ++i) {
            trail.push_back(name + std::to_string(i));
            co_await WaitForSeconds(wait);
        }
        trail.push_back(name + " end");
    }

    // The wait comes before the bad access so that the fault happens while the scheduler resumes
    // the routine, not inside StartRoutine. The last line is reached only if using an empty
    // reference raised no fault.
    Routine Faults(Ref<Clockwork> absent) {
        co_await WaitForSeconds(0.1f);
        absent->Tick();
        trail.push_back("never");
    }
};

struct Scheduling : ::testing::Test {
    World w;
    Clockwork* c = nullptr;
    void SetUp() override {
        ClassRegistry::Register<Clockwork>();
        c = &w.CreateObject("Clock").AddComponent<Clockwork>();
    }
};

}  // namespace

TEST_F(Scheduling, DelayedCallRunsOnceAfterItsDelay) {
    c->Invoke("Once", 0.5f);
    // A step is 1/60 s of game time: 29 steps end at about 0.483 s, just short of the delay, and
    // the 30th reaches 0.5 s.
    testing_support::Steps(w, 29);
    EXPECT_EQ(c->once, 0);
    testing_support::Steps(w, 1);
    EXPECT_EQ(c->once, 1);
    testing_support::Steps(w, 100);
    EXPECT_EQ(c->once, 1);
}

TEST_F(Scheduling, RepeatingCallKeepsItsRhythmAndStopsWhenCancelled) {
    c->InvokeRepeating("Tick", 1.0f, 0.5f);
    testing_support::Steps(w, 59);
    EXPECT_EQ(c->ticks, 0);
    testing_support::Steps(w, 1);  // t = 1.0
    EXPECT_EQ(c->ticks, 1);
    testing_support::Steps(w, 60);  // t = 2.0: 1.5 and 2.0
    EXPECT_EQ(c->ticks, 3);
    EXPECT_TRUE(c->IsInvoking("Tick"));
    c->CancelInvoke("Tick");
    EXPECT_FALSE(c->IsInvoking("Tick"));
    // Two more seconds would have held four further calls at the 0.5 s rhythm, so an unchanged
    // count shows that the cancellation took hold.
    testing_support::Steps(w, 120);
    EXPECT_EQ(c->ticks, 3);
}

TEST_F(Scheduling, TimeScaleZeroHoldsCallsAndRoutines) {
    c->Invoke("Once", 0.2f);
    c->StartRoutine(c->Steps("r", 0.2f, 1));
    // Six steps cover 0.1 s, half of both waits. The 600 steps at scale zero must add nothing, so
    // the six steps after them are exactly what completes the 0.2 s.
    testing_support::Steps(w, 6);
    w.SetTimeScale(0.0f);
    testing_support::Steps(w, 600);
    EXPECT_EQ(c->once, 0);
    EXPECT_EQ(c->trail, std::vector<std::string>{"r0"});
    EXPECT_FLOAT_EQ(w.deltaTime(), 0.0f);
    w.SetTimeScale(1.0f);
    testing_support::Steps(w, 6);
    EXPECT_EQ(c->once, 1);
    EXPECT_EQ(c->trail, (std::vector<std::string>{"r0", "r end"}));
}

TEST_F(Scheduling, RoutinesRunAtOnceToTheirFirstWaitAndOverlap) {
    c->StartRoutine(c->Steps("a", 0.5f, 2));
    c->StartRoutine(c->Steps("b", 0.25f, 2));
    EXPECT_EQ(c->trail, (std::vector<std::string>{"a0", "b0"}));
    testing_support::Steps(w, 15);  // 0.25
    EXPECT_EQ(c->trail.back(), "b1");
    testing_support::Steps(w, 15);  // 0.5: both wake; the earlier started goes first
    EXPECT_EQ(c->trail, (std::vector<std::string>{"a0", "b0", "b1", "a1", "b end"}));
    testing_support::Steps(w, 30);
    EXPECT_EQ(c->trail.back(), "a end");
    EXPECT_EQ(w.scheduler().pending(), 0u);
}

TEST_F(Scheduling, StoppedRoutineNeverResumes) {
    RoutineId id = c->StartRoutine(c->Steps("a", 0.1f, 5));
    // By now the routine has already run to its first wait, which is why a0 stays in the trail
    // although nothing follows it.
    c->StopRoutine(id);
    testing_support::Steps(w, 60);
    EXPECT_EQ(c->trail, std::vector<std::string>{"a0"});
}

TEST_F(Scheduling, RoutinesAndCallsEndWithTheirObject) {
    c->StartRoutine(c->Steps("a", 0.1f, 5));
    c->InvokeRepeating("Tick", 0.1f, 0.1f);
    // The reference is taken while the object still exists; after the step it tests false, which a
    // raw pointer could not tell.
    ObjectRef clock(&c->gameObject());
    w.Destroy(c->gameObject());
    w.Step();
    EXPECT_FALSE(clock);
    EXPECT_EQ(w.scheduler().pending(), 0u);
    testing_support::Steps(w, 60);  // nothing left to resume into freed memory
}

TEST_F(Scheduling, AFaultInARoutineEndsItAndIsReportedByName) {
    c->StartRoutine(c->Faults(Ref<Clockwork>()));
    testing_support::Steps(w, 10);
    ASSERT_EQ(w.log().errors().size(), 1u);
    EXPECT_NE(w.log().errors()[0].find("Clockwork.Faults"), std::string::npos);
    EXPECT_TRUE(c->trail.empty());
    EXPECT_EQ(w.scheduler().pending(), 0u);
}

TEST_F(Scheduling, DisabledBehaviourKeepsItsCalls) {
    c->Invoke("Once", 0.1f);
    c->SetEnabled(false);
    testing_support::Steps(w, 10);
    EXPECT_EQ(c->once, 1);
}

TEST_F(Scheduling, DelayedCallToAnUnknownOperationIsReported) {
    c->Invoke("Nope", 0.0f);
    // The name is not checked by the caller: Invoke returns normally and the mistake shows up only
    // as one logged error that quotes the name.
    testing_support::Steps(w, 2);
    ASSERT_EQ(w.log().errors().size(), 1u);
    EXPECT_NE(w.log().errors()[0].find("Nope"), std::string::npos);
}
