// Frame order and lifetimes: hooks in order, destruction at the end of the
// frame, handles going absent, persistent objects across loads, and the
// moment of the scene-loaded notification.
#include <algorithm>

#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Drives a World one step at a time and checks the order in which behaviours are called and how
// long objects live. The usual path is to load data, request a scene, step, clear the Journal and
// then compare what the next steps wrote. The Journal outlives each World, so it is cleared just
// before the stretch that matters. LoadScene only makes a request which the next Step carries out,
// so scene objects can be found only after that step. Handles taken before a destruction tell
// afterwards whether the object is gone.
DataFiles TwoScenes() {
    DataFiles f;
    f.templates = {R"({"templates": [
        {"name": "Shot", "tag": "Shot", "components": [{"type": "Recorder", "label": "Shot"}]}
    ]})"};
    f.scenes = {{"First", R"({"objects": [
        {"name": "A", "tag": "Thing", "components": [{"type": "Recorder", "label": "A", "partner": "B", "spawn": "Shot"}]},
        {"name": "B", "tag": "Thing", "components": [{"type": "Recorder", "label": "B"}]}
    ]})"},
                {"Second", R"({"objects": [
        {"name": "C", "components": [{"type": "Recorder", "label": "C"}]}
    ]})"}};
    return f;
}

std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Callers include the dot, as in "B.", so that a label which merely begins with the same
    // letter does not match. The journal's order is kept.
    for (const std::string& s : Journal())
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

// Behaviours with one per-frame hook each, and their journal lines.
class UpdateOnly : public Behaviour {
public:
    static void Describe(ClassBuilder<UpdateOnly>& c) { c.Name("LifecycleTestUpdateOnly"); }
    void Update() override { Journal().push_back("U.Update"); }
};
class LateOnly : public Behaviour {
public:
    static void Describe(ClassBuilder<LateOnly>& c) { c.Name("LifecycleTestLateOnly"); }
    void LateUpdate() override { Journal().push_back("L.LateUpdate"); }
};

}  // namespace

TEST(Lifecycle, HooksRunInFrameOrder) {
    World w;
    ASSERT_EQ(Load(w, TwoScenes()), "");
    Journal().clear();
    w.LoadScene("First");
    w.Step();
    w.Step();
    // The first step gives ten entries: Awake and OnEnable as a pair for each object, then both
    // Starts, both Updates and both LateUpdates. The second step adds only the four per-frame
    // calls. Each phase finishes for both objects before the next begins.
    std::vector<std::string> expected = {"A.Awake", "A.OnEnable", "B.Awake",  "B.OnEnable",   "A.Start",
                                         "B.Start", "A.Update",   "B.Update", "A.LateUpdate", "B.LateUpdate",
                                         "A.Update", "B.Update",  "A.LateUpdate", "B.LateUpdate"};
    EXPECT_EQ(Journal(), expected);
}

// The frame loop leaves out a behaviour's hook once it finds the class has
// none, and goes on calling the hook that it has, every frame.
TEST(Lifecycle, EachBehaviourGetsThePerFrameHooksItHasEveryFrame) {
    ClassRegistry::Register<UpdateOnly>();
    ClassRegistry::Register<LateOnly>();
    World w;
    w.CreateObject("U").AddComponent<UpdateOnly>();
    w.CreateObject("L").AddComponent<LateOnly>();
    Journal().clear();
    Steps(w, 3);
    // Three steps must give three full pairs. A hook wrongly left out after the first frame would
    // show here as missing entries.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"U.Update", "L.LateUpdate", "U.Update", "L.LateUpdate", "U.Update",
                                                   "L.LateUpdate"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    World w;
    ASSERT_EQ(Load(w, TwoScenes()), "");
    w.LoadScene("First");
    w.Step();
    GameObject* b = w.Find("B");
    ASSERT_NE(b, nullptr);
    // Taken while B is alive, one handle to the object and one to its component. After the flush
    // the raw pointer b must not be used, and only the handles can still be asked.
    ObjectRef handle(b);
    Ref<Recorder> rec(b->GetComponent<Recorder>());
    w.Destroy(*b);
    // Still there for the rest of this frame...
    EXPECT_TRUE(handle);
    EXPECT_EQ(w.FindAllWithTag("Thing").size(), 2u);
    w.Step();  // the request ends with this step's flush
    EXPECT_FALSE(handle);
    EXPECT_FALSE(rec);
    EXPECT_EQ(w.FindAllWithTag("Thing").size(), 1u);
}

TEST(Lifecycle, DestroyRequestedDuringAFrameEndsThatFrame) {
    World w;
    ASSERT_EQ(Load(w, TwoScenes()), "");
    w.LoadScene("First");
    w.Step();
    Journal().clear();
    w.Destroy(*w.Find("B"));
    // The request was made between steps: the object goes at the end of the
    // next step, after its last Update and LateUpdate.
    w.Step();
    // A pending destruction does not cut the frame short: B gets both per-frame calls first, and
    // OnDisable comes before OnDestroy.
    EXPECT_EQ(Only("B."), (std::vector<std::string>{"B.Update", "B.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
}

TEST(Lifecycle, UsingAnAbsentHandleIsAFaultNotACrash) {
    World w;
    ASSERT_EQ(Load(w, TwoScenes()), "");
    w.LoadScene("First");
    w.Step();
    // This raw pointer stays usable after the step because only B is destroyed. A's partner field
    // refers to B through the scene data, so it is the handle that goes absent.
    Recorder* a = w.Find("A")->GetComponent<Recorder>();
    w.Destroy(*w.Find("B"));
    w.Step();
    EXPECT_FALSE(a->partner);
    bool faulted = false;
    try {
        // The test makes this access itself rather than from inside a hook or a message, so the
        // fault comes out here as an exception and has to be caught here.
        a->partner->name();
    } catch (const PlatformFault&) {
        faulted = true;
    }
    EXPECT_TRUE(faulted);
}

TEST(Lifecycle, DestroyAfterADelayCountsGameTime) {
    World w;
    ASSERT_EQ(Load(w, TwoScenes()), "");
    w.LoadScene("First");
    w.Step();
    ObjectRef b(w.Find("B"));
    w.Destroy(*b, 0.5f);
    // The delay of 0.5 runs out on the 30th unpaused step, which fits 60 steps to a second: 29
    // steps leave the object alive, and the single step after the pause ends it. The 100 paused
    // steps between would be far more than enough if they counted.
    Steps(w, 29);
    EXPECT_TRUE(b);
    w.SetTimeScale(0.0f);
    Steps(w, 100);
    EXPECT_TRUE(b) << "paused time does not count";
    w.SetTimeScale(1.0f);
    Steps(w, 1);
    EXPECT_FALSE(b);
}

TEST(Lifecycle, PersistentObjectsSurviveALoadAndOthersGo) {
    World w;
    ASSERT_EQ(Load(w, TwoScenes()), "");
    w.LoadScene("First");
    w.Step();
    ObjectRef a(w.Find("A")), b(w.Find("B"));
    w.DontDestroyOnLoad(*a);
    w.LoadScene("Second");
    EXPECT_TRUE(b) << "the load waits for the next step";
    // Cleared after the request, so the journal holds only what the loading step itself does.
    Journal().clear();
    w.Step();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(w.sceneName(), "Second");
    EXPECT_NE(w.Find("C"), nullptr);
    // B has no Update here: the old scene's objects go before the per-frame hooks of the loading
    // step run.
    EXPECT_EQ(Only("B."), (std::vector<std::string>{"B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(Only("A.").size(), 2u);  // its Update and LateUpdate in the new scene
}

TEST(Lifecycle, SceneLoadedRunsAfterTheNewObjectsExistAndBeforeAnyStarts) {
    World w;
    ASSERT_EQ(Load(w, TwoScenes()), "");
    GameObject& keeper = w.CreateObject("Keeper");
    // Without this the keeper would go with the old scene and take its listener along, and nothing
    // would be recorded.
    w.DontDestroyOnLoad(keeper);
    std::vector<std::string> seen;
    // The listener holds references to locals of this test, which are still alive when the step
    // calls it. The lookup inside checks that C can already be found at that very moment, not
    // merely once the step is over.
    w.AddSceneLoadedListener(keeper.id(), [&](const std::string& name) {
        seen.push_back(name);
        Journal().push_back("loaded " + name);
        EXPECT_NE(w.Find("C"), nullptr);
    });
    w.LoadScene("Second");
    Journal().clear();
    w.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"Second"});
    std::vector<std::string> expected = {"C.Awake", "C.OnEnable", "loaded Second", "C.Start", "C.Update",
                                         "C.LateUpdate"};
    EXPECT_EQ(Journal(), expected);
}

TEST(Lifecycle, ListenerGoesWithItsObject) {
    World w;
    ASSERT_EQ(Load(w, TwoScenes()), "");
    GameObject& owner = w.CreateObject("Owner");
    int calls = 0;
    w.AddSceneLoadedListener(owner.id(), [&](const std::string&) { ++calls; });
    w.LoadScene("First");
    w.Step();  // the owner is not persistent: it goes with the old scene, before the listeners
    EXPECT_EQ(calls, 0);
}

TEST(Lifecycle, TemplateChangesCarryToLaterCopiesAndReferencesFollowTheCopy) {
    World w;
    DataFiles f;
    f.templates = {R"({"templates": [
        {"name": "Pair", "components": [{"type": "Recorder", "label": "P", "partner": "Child"}],
         "children": [{"name": "Child"}]}
    ]})"};
    ASSERT_EQ(Load(w, f), "");
    GameObject* tmpl = w.FindTemplate("Pair");
    ASSERT_NE(tmpl, nullptr);
    GameObject* first = w.Instantiate(tmpl, {1, 2, 0}, 90.0f);
    // Changed between the two copies on purpose. A copy takes the template's values as they are
    // when it is made, so the first keeps 0 and the second gets 7.
    tmpl->GetComponent<Recorder>()->hits = 7;
    GameObject* second = w.Instantiate(tmpl);
    EXPECT_EQ(first->GetComponent<Recorder>()->hits, 0);
    EXPECT_EQ(second->GetComponent<Recorder>()->hits, 7);
    // The template's partner points at the template's own child. Copying must redirect it to the
    // matching child of the copy, or every copy would share one partner that never runs.
    EXPECT_EQ(first->GetComponent<Recorder>()->partner.get(), first->children()[0]);
    EXPECT_NE(first->GetComponent<Recorder>()->partner.get(), tmpl->children()[0]);
    EXPECT_FLOAT_EQ(first->position().x, 1.0f);
    EXPECT_FLOAT_EQ(first->rotation(), 90.0f);
    EXPECT_EQ(w.Find("Pair"), first) << "copies keep the template's name";
    // Nothing here sets a tag, so both copies and their children answer to "Untagged", and the
    // lookup returns the earliest: the root of the first copy.
    EXPECT_EQ(w.FindWithTag("Untagged"), first);
    EXPECT_FALSE(tmpl->activeInHierarchy()) << "templates never run";
}

TEST(Lifecycle, ActivationCallsEnableAndDisableAndHidesFromLookups) {
    World w;
    ASSERT_EQ(Load(w, TwoScenes()), "");
    w.LoadScene("First");
    w.Step();
    GameObject* b = w.Find("B");
    Journal().clear();
    b->SetActive(false);
    EXPECT_EQ(w.Find("B"), nullptr);
    w.Step();
    // Goes through the pointer kept from before, since Find no longer returns B while it is off.
    b->SetActive(true);
    // No Update between the two entries shows that the step passed over B. Switching it on again
    // repeats neither Awake nor Start, and OnEnable is there without a further step.
    EXPECT_EQ(Only("B."), (std::vector<std::string>{"B.OnDisable", "B.OnEnable"}));
}

TEST(Lifecycle, InactiveObjectsWakeWhenFirstActivated) {
    World w;
    DataFiles f;
    f.scenes = {{"S", R"({"objects": [
        {"name": "Panel", "active": false, "components": [{"type": "Recorder", "label": "Panel"}]}
    ]})"}};
    ASSERT_EQ(Load(w, f), "");
    Journal().clear();
    w.LoadScene("S");
    Steps(w, 2);
    // Not even Awake runs for an object that is loaded inactive.
    EXPECT_TRUE(Journal().empty());
    GameObject* panel = nullptr;
    // Find sees active objects only, so the panel has to be picked out of the full list of live
    // ones.
    for (GameObject* o : w.LiveObjects())
        if (o->name() == "Panel") panel = o;
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    w.Step();
    EXPECT_EQ(Only("Panel."),
              (std::vector<std::string>{"Panel.Awake", "Panel.OnEnable", "Panel.Start", "Panel.Update",
                                        "Panel.LateUpdate"}));
}

TEST(Lifecycle, ObjectsMadeDuringUpdateStartNextFrame) {
    World w;
    ASSERT_EQ(Load(w, TwoScenes()), "");
    w.LoadScene("First");
    w.Step();
    Journal().clear();
    // A's scene data names Shot as its spawn template, and the copy writes under the label "Shot",
    // apart from A's and B's entries.
    w.SendMessage(*w.Find("A"), "Spawn");  // between steps, like an Update would
    w.Step();
    EXPECT_EQ(Only("Shot."), (std::vector<std::string>{"Shot.Awake", "Shot.OnEnable", "Shot.Start", "Shot.Update",
                                                      "Shot.LateUpdate"}));
}

TEST(Lifecycle, GetComponentInParentFindsTheNearest) {
    // No data is loaded in this test, so it registers the classes itself before adding a Recorder.
    RegisterTestClasses();
    World w;
    GameObject& root = w.CreateObject("Root");
    root.AddComponent<Recorder>().label = "root";
    GameObject& mid = w.CreateObject("Mid");
    mid.SetParent(&root);
    GameObject& leaf = w.CreateObject("Leaf");
    leaf.SetParent(&mid);
    // Mid has no Recorder yet, so the search climbs past it to the root. Once mid has one, the
    // nearer wins.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>()->label, "root");
    mid.AddComponent<Recorder>().label = "mid";
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>()->label, "mid");
    EXPECT_EQ(w.Find("Leaf"), &leaf);
}

TEST(Lifecycle, ChildrenMoveWithTheirParentAndAlongItsAxes) {
    World w;
    GameObject& root = w.CreateObject("Root");
    GameObject& child = w.CreateObject("Child");
    child.SetParent(&root);
    child.SetLocalPosition({1, 0, 0});
    root.SetPosition({5, 5, 0});
    EXPECT_FLOAT_EQ(child.position().x, 6.0f);
    root.SetRotation(90.0f);
    // A quarter turn takes the child's local (1, 0) to (0, 1), so from a root at (5, 5) it moves
    // from (6, 5) to (5, 6). The tolerance allows for the rounding of sine and cosine.
    EXPECT_NEAR(child.position().x, 5.0f, 1e-5);
    EXPECT_NEAR(child.position().y, 6.0f, 1e-5);
    root.SetPosition({0, 0, 0});
    root.SetRotation(180.0f);
    root.Translate({-1, 0, 0});  // a shot flies along its own -x: at 180 degrees that is east
    EXPECT_NEAR(root.position().x, 1.0f, 1e-5);
}
