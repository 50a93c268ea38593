// Physics on Box2D: contacts delivered after the step, impulses, the
// kinematic flag, the overlap query, activation inside an overlap.
#include "engine/physics.h"

#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Counts the contacts its object receives, by kind and by the other's name.
class ContactLog : public Behaviour {
public:
    static void Describe(ClassBuilder<ContactLog>& c) { c.Name("ContactLog"); }
    std::vector<std::string> events;
    int contactsBeforeStart = -1;
    void Start() override { contactsBeforeStart = static_cast<int>(events.size()); }
    void OnTriggerEnter(const Contact& c) override { events.push_back("trigger+ " + c.other->name()); }
    void OnTriggerExit(const Contact& c) override { events.push_back("trigger- " + c.other->name()); }
    void OnCollisionEnter(const Contact& c) override { events.push_back("collision+ " + c.other->name()); }
};

// Runs a function when it first runs (to create objects during Start).
class OnStart : public Behaviour {
public:
    static void Describe(ClassBuilder<OnStart>& c) { c.Name("OnStart"); }
    std::function<void()> then;
    void Start() override { then(); }
};

struct PhysicsWorld : ::testing::Test {
    World w;
    void SetUp() override {
        ClassRegistry::Register<ContactLog>();
        ClassRegistry::Register<OnStart>();
        w.layers() = {"Default", "Player", "Enemy"};
    }

    GameObject& Make(const std::string& name, Vec3 at, const char* bodyType, float radius, bool trigger,
                     int layer = 0) {
        GameObject& o = w.CreateObject(name, /*active=*/false);
        o.SetLayer(layer);
        o.SetPosition(at);
        if (bodyType) o.AddComponent<Body>().bodyType = bodyType;
        auto& c = o.AddComponent<CircleCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        o.AddComponent<ContactLog>();
        o.SetActive(true);
        return o;
    }
};

}  // namespace

TEST_F(PhysicsWorld, AnObjectMadeDuringStartGetsItsFirstContactsAfterItsOwnStart) {
    // A director that places a boss against a wall in its Start: the boss's
    // behaviours start one step later, after this step's physics.
    Make("Wall", {0, 0, 0}, nullptr, 1.0f, false);
    GameObject& director = w.CreateObject("Director");
    GameObject* boss = nullptr;
    director.AddComponent<OnStart>().then = [&] { boss = &Make("Boss", {0.5f, 0, 0}, "dynamic", 0.5f, false); };
    w.Step();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->GetComponent<ContactLog>()->events.empty()) << "held until it starts";
    Steps(w, 4);
    EXPECT_EQ(boss->GetComponent<ContactLog>()->contactsBeforeStart, 0);
    EXPECT_EQ(boss->GetComponent<ContactLog>()->events, std::vector<std::string>{"collision+ Wall"}) << "delivered once";
}

TEST_F(PhysicsWorld, AHeldContactGoesWithItsObject) {
    Make("Wall", {0, 0, 0}, nullptr, 1.0f, false);
    GameObject& director = w.CreateObject("Director");
    ObjectRef boss;
    director.AddComponent<OnStart>().then = [&] {
        boss = ObjectRef(&Make("Boss", {0.5f, 0, 0}, "dynamic", 0.5f, false));
        w.Destroy(*boss);
    };
    Steps(w, 3);
    EXPECT_FALSE(boss);
    EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(PhysicsWorld, SensorAndBodyBeginAndEndATriggerContactOnceEach) {
    GameObject& sensor = Make("Sensor", {0, 0, 0}, nullptr, 1.0f, true);
    GameObject& mover = Make("Mover", {5, 0, 0}, "dynamic", 0.5f, false);
    Steps(w, 2);
    EXPECT_TRUE(sensor.GetComponent<ContactLog>()->events.empty());
    mover.SetPosition({0.5f, 0, 0});
    Steps(w, 3);
    mover.SetPosition({5, 0, 0});
    Steps(w, 3);
    EXPECT_EQ(sensor.GetComponent<ContactLog>()->events, (std::vector<std::string>{"trigger+ Mover", "trigger- Mover"}));
    EXPECT_EQ(mover.GetComponent<ContactLog>()->events, (std::vector<std::string>{"trigger+ Sensor", "trigger- Sensor"}));
}

TEST_F(PhysicsWorld, TwoDynamicBodiesCollide) {
    GameObject& a = Make("A", {0, 0, 0}, "dynamic", 0.5f, false);
    GameObject& b = Make("B", {3, 0, 0}, "dynamic", 0.5f, false);
    a.body()->SetVelocity({10, 0});
    Steps(w, 30);
    EXPECT_EQ(a.GetComponent<ContactLog>()->events, std::vector<std::string>{"collision+ B"});
    EXPECT_EQ(b.GetComponent<ContactLog>()->events, std::vector<std::string>{"collision+ A"});
}

TEST_F(PhysicsWorld, ImpulseChangesVelocityByImpulseOverMass) {
    GameObject& a = Make("A", {0, 0, 0}, "dynamic", 0.5f, false);
    a.SetActive(false);
    a.body()->mass = 2.0f;
    a.SetActive(true);
    ASSERT_FLOAT_EQ(a.body()->currentMass(), 2.0f);
    a.body()->AddImpulse({10, 0});
    EXPECT_NEAR(a.body()->velocity().x, 5.0f, 1e-4);
    w.Step();
    EXPECT_GT(a.position().x, 0.0f) << "the step carried the object along";
}

TEST_F(PhysicsWorld, KinematicBodyIgnoresImpulsesUntilItBecomesDynamic) {
    GameObject& a = Make("A", {0, 0, 0}, "kinematic", 0.5f, false);
    a.body()->AddImpulse({10, 0});
    EXPECT_FLOAT_EQ(a.body()->velocity().x, 0.0f);
    EXPECT_TRUE(a.body()->isKinematic());
    a.body()->SetKinematic(false);
    a.body()->AddImpulse({10, 0});
    EXPECT_NEAR(a.body()->velocity().x, 10.0f, 1e-4);
}

TEST_F(PhysicsWorld, OverlapCircleHonoursTheLayerMask) {
    Make("Hero", {1, 0, 0}, "dynamic", 0.4f, false, /*layer=*/1);
    LayerMask player{1u << 1}, enemy{1u << 2};
    Collider* hit = w.physics().OverlapCircle({0, 0}, 1.25f, player);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "Hero");
    EXPECT_EQ(w.physics().OverlapCircle({0, 0}, 1.25f, enemy), nullptr);
    EXPECT_EQ(w.physics().OverlapCircle({5, 0}, 1.25f, player), nullptr);
}

TEST_F(PhysicsWorld, ActivatingInsideAnOverlapBeginsAContactNextStep) {
    GameObject& target = Make("Target", {0, 0, 0}, "dynamic", 0.5f, false);
    GameObject& player = Make("Player", {3, 0, 0}, "dynamic", 0.5f, false);
    GameObject& box = w.CreateObject("HitBox", false);
    box.SetParent(&player, false);
    box.SetLocalPosition({-3, 0, 0});  // over the target
    box.AddComponent<CircleCollider>().isTrigger = true;
    box.AddComponent<ContactLog>();
    box.SetActive(true);
    Steps(w, 2);
    ASSERT_EQ(box.GetComponent<ContactLog>()->events, std::vector<std::string>{"trigger+ Target"});
    box.SetActive(false);
    Steps(w, 2);
    EXPECT_EQ(w.physics().OverlapCircle({0, 0}, 0.1f, LayerMask{~0u})->gameObject().name(), "Target")
        << "the hidden box is out of the queries";
    box.SetActive(true);
    Steps(w, 2);
    EXPECT_EQ(box.GetComponent<ContactLog>()->events,
              (std::vector<std::string>{"trigger+ Target", "trigger+ Target"}));
    (void)target;
}

TEST_F(PhysicsWorld, DestroyedObjectsFreeTheirBodies) {
    GameObject& a = Make("A", {0, 0, 0}, "dynamic", 0.5f, false);
    size_t before = w.physics().bodyCount();
    w.Destroy(a);
    w.Step();
    EXPECT_EQ(w.physics().bodyCount(), before - 1);
}

TEST_F(PhysicsWorld, APositionSetByCodeMovesTheBody) {
    GameObject& a = Make("A", {0, 0, 0}, "dynamic", 0.5f, false);
    a.SetPosition({4, -2, 0});
    EXPECT_NE(w.physics().OverlapCircle({4, -2}, 0.1f, LayerMask{~0u}), nullptr);
    w.Step();
    EXPECT_FLOAT_EQ(a.position().x, 4.0f);
}

TEST_F(PhysicsWorld, ATriggerMovedByCodeEndsExactlyWhereTheCodePutIt) {
    // A shot: a dynamic body with only a trigger, moved along its axis each step.
    GameObject& shot = Make("Shot", {0, 0, 0}, "dynamic", 0.15f, true);
    GameObject& target = Make("Target", {3, 0, 0}, "dynamic", 0.5f, false);
    for (int i = 0; i < 30; ++i) {
        shot.Translate({0.1f, 0, 0});
        Vec3 wanted = shot.position();
        w.Step();
        ASSERT_EQ(shot.position().x, wanted.x) << "step " << i;
    }
    EXPECT_EQ(shot.GetComponent<ContactLog>()->events.front(), "trigger+ Target");
    EXPECT_FLOAT_EQ(shot.body()->velocity().x, 0.0f) << "the move is not left behind as speed";
    shot.SetPosition({-5, 0, 0});
    Collider* seen = w.physics().OverlapCircle({-5, 0}, 0.2f, LayerMask{~0u});
    ASSERT_NE(seen, nullptr) << "a query sees the shot where the code put it, before any step";
    EXPECT_EQ(seen->gameObject().name(), "Shot");
    w.SetTimeScale(0.0f);
    shot.SetPosition({-8, 0, 0});
    w.Step();
    EXPECT_NE(w.physics().OverlapCircle({-8, 0}, 0.2f, LayerMask{~0u}), nullptr) << "paused steps still settle moves";
    (void)target;
}

// Solid bodies moved by code (the monsters' chase, the player's walk): Box2D
// is told of the move as the step's motion. In the open the body ends
// exactly where the code put it; pressed into a wall the step gives back
// where the solver stopped it; a body already moving by its own speed is
// put in place first and then moves on, so the two add up.
TEST_F(PhysicsWorld, ASolidBodyMovedByCodeEndsWhereTheCodeOrTheSolverPutIt) {
    struct Case {
        const char* name;
        float pushX;      // its own speed, from an impulse, before the moves
        bool wall;        // a wall at x = 1.5, in the way
        float expectEndX; // after 30 moves of 0.1 and 30 steps
        float tolerance;
    };
    for (Case c : {Case{"open", 0, false, 3.0f, 1e-5f}, Case{"wall", 0, true, 1.0f, 0.02f},
                   Case{"pushed", 6.0f, false, 3.0f + 6.0f * 30 / 60.0f, 1e-3f}}) {
        SCOPED_TRACE(c.name);
        World world;
        world.layers() = {"Default"};
        GameObject& mover = world.CreateObject("Mover", false);
        mover.AddComponent<Body>();
        mover.AddComponent<CircleCollider>().radius = 0.5f;
        mover.SetActive(true);
        if (c.wall) {
            GameObject& wall = world.CreateObject("Wall", false);
            wall.SetPosition({2.0f, 0, 0});
            wall.AddComponent<BoxCollider>().size = {1.0f, 4.0f};
            wall.SetActive(true);
        }
        mover.body()->AddImpulse({c.pushX, 0});
        for (int i = 0; i < 30; ++i) {
            mover.Translate({0.1f, 0, 0});
            Vec3 wanted = mover.position();
            world.Step();
            if (!c.wall && c.pushX == 0) {
                ASSERT_EQ(mover.position().x, wanted.x) << "step " << i;
            }
        }
        EXPECT_NEAR(mover.position().x, c.expectEndX, c.tolerance);
        EXPECT_FLOAT_EQ(mover.body()->velocity().x, c.pushX) << "the moves are not left behind as speed";
        if (c.wall) {
            EXPECT_LE(mover.position().x, 1.0f + 0.01f) << "the wall's face at 1.5 held the body of radius 0.5";
        }
    }
}

// Continuous collision is left off while nothing solid is fast, and a fast
// body (here a unit per step) still stops at a wall thinner than its step.
TEST_F(PhysicsWorld, AFastSolidBodyStopsAtAThinWall) {
    GameObject& wall = w.CreateObject("Wall", false);
    wall.SetPosition({2.0f, 0, 0});
    wall.AddComponent<BoxCollider>().size = {0.1f, 4.0f};
    wall.SetActive(true);
    GameObject& ball = Make("Ball", {0, 0, 0}, "dynamic", 0.2f, false);
    Steps(w, 2);
    EXPECT_FALSE(w.physics().continuousLastStep()) << "nothing moves";
    ball.body()->SetVelocity({60.0f, 0});
    Steps(w, 10);
    EXPECT_LT(ball.position().x, 2.0f) << "it passed through the wall";
    EXPECT_EQ(ball.GetComponent<ContactLog>()->events, std::vector<std::string>{"collision+ Wall"});
}
