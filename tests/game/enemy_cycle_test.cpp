// The shared timed steps of the enemy cycle in the forms that no kind of
// today uses yet: the knockback of a kinematic walker (handed to the
// physics for the push only), the damage flash of two quick hits, and the
// step in space.
#include "enemies/EnemyCycle.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;

namespace {

// A walker that takes its hits through the shared steps, with the constants
// a kind would give them.
class Walker : public Behaviour {
public:
    static void Describe(ClassBuilder<Walker>& c) { c.Name("CycleTestWalker"); }
    bool pushing = false;
    void Push(Vec3 damageDir) {
        constexpr game::cycle::Push kPush{.strength = 10.0f, .seconds = 0.2f, .dynamicWhilePushed = true};
        StartRoutine(game::cycle::Knockback(*this, gameObject().GetComponent<Body>(), damageDir, kPush, pushing));
    }
    void Flash() { StartRoutine(game::cycle::DamageFlash(*this, 0.2f)); }
};

class Cycle : public EnemyArena {
protected:
    void SetUp() override {
        ClassRegistry::Register<Walker>();
        DataFiles f;
        f.templates = {R"({"templates": [{"name": "Walker", "tag": "Enemy", "layer": "Enemy",
            "components": [{"type": "Body", "bodyType": "kinematic", "mass": 2}, {"type": "CircleCollider", "radius": 0.4},
                           {"type": "Sprite", "sprite": "blob"}, {"type": "CycleTestWalker"}]}]})"};
        ASSERT_EQ(Open(f), "");
    }
};

TEST_F(Cycle, AKinematicWalkerIsMovedByThePhysicsOnlyWhileItIsPushed) {
    auto& walker = Make<Walker>("Walker", {0, 0});
    Body& body = *walker.gameObject().GetComponent<Body>();
    Steps(w, 1);
    ASSERT_TRUE(body.isKinematic());
    walker.Push({0, 1, 0});
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(walker.pushing);
    EXPECT_NEAR(Velocity(walker).y, -5.0f, 1e-4) << "an impulse of 10 on a mass of 2";
    Steps(w, 11);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_LT(walker.gameObject().position().y, 0.0f);
    Steps(w, 1);  // 0.2 s
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(walker.pushing);
    EXPECT_EQ(Velocity(walker).y, 0.0f);
    EXPECT_EQ(Tint(walker), Color::White());
}

TEST_F(Cycle, TwoFlashesATenthApartLeaveItWhiteFromTheFirstsEnd) {
    auto& walker = Make<Walker>("Walker", {0, 0});
    Steps(w, 1);
    walker.Flash();
    EXPECT_EQ(Tint(walker), Color::Red());
    Steps(w, 6);
    walker.Flash();
    Steps(w, 5);
    EXPECT_EQ(Tint(walker), Color::Red());
    Steps(w, 1);  // 0.2 s after the first
    EXPECT_EQ(Tint(walker), Color::White());
    Steps(w, 8);
    EXPECT_EQ(Tint(walker), Color::White());
}

TEST_F(Cycle, TheStepInSpaceFollowsDepthAndThePlaneStepFlattensIt) {
    GameObject& walker = *Make("Walker", {0, 0, 4});
    game::cycle::StepTowardInSpace(walker, {0, 0, 0}, 1.0f);
    EXPECT_EQ(walker.position(), Vec3(0, 0, 3));
    game::cycle::StepTowardInSpace(walker, {3, 0, 7}, 10.0f);
    EXPECT_EQ(walker.position(), Vec3(3, 0, 7)) << "never past its goal";
    game::cycle::StepToward(walker, {3, 4, 7}, 1.0f);
    EXPECT_EQ(walker.position(), Vec3(3, 1, 0));
}

}  // namespace
