// The player controller: the facing snap, analog movement, the headings,
// the animation parameters, the hold of an attack, and the end of the run.
#include <cmath>

#include "engine/animation.h"
#include "engine/log.h"
#include "game/player_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

constexpr float kStepMove = 5.0f / 60.0f;  // one step at the default speed

struct FacingCase {
    float h, v;
    float axisX, axisY;
};

}  // namespace

TEST(PlayerController, SnapsTheFacingButMovesAnalog) {
    const FacingCase cases[] = {
        {0.6f, 0.8f, 1, 0},     // |h / v| exactly 0.75: east
        {0.5f, 0.8f, 0, 1},     // north
        {-0.1f, 0.0f, -1, 0},   // a sideways stick with v = 0: west
        {-0.75f, 1.0f, -1, 0},  // the boundary toward the west
        {0.74f, 1.0f, 0, 1},    // just inside north
        {0.3f, -1.0f, 0, -1},   // south
        {1.0f, 1.0f, 1, 0},     // a full diagonal faces east
        {0.0f, 0.0f, 0, 0},     // no input: no facing
    };
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.h << ", " << c.v);
        PlayerArena a;
        Vec3 before = a.playerObject().position();
        a.Stick(c.h, c.v);
        a.Steps(1);
        game::PlayerMovement& p = a.player();
        EXPECT_EQ(p.axisX, c.axisX);
        EXPECT_EQ(p.axisY, c.axisY);
        EXPECT_EQ(p._heading, Vec3(c.axisX, c.axisY, 0));
        // The raw axes scale the speed: a diagonal moves diagonally.
        Vec3 moved = a.playerObject().position() - before;
        EXPECT_NEAR(moved.x, c.h * kStepMove, 1e-5);
        EXPECT_NEAR(moved.y, c.v * kStepMove, 1e-5);
        Animator& anim = *p.anim;
        EXPECT_EQ(anim.GetFloat("dirX"), c.axisX);
        EXPECT_EQ(anim.GetFloat("dirY"), c.axisY);
        EXPECT_EQ(anim.GetBool("isWalking"), c.axisX != 0 || c.axisY != 0);
    }
}

TEST(PlayerController, TheLastHeadingTrailsTheTurnByOneFrameAndOutlastsTheStick) {
    PlayerArena a;
    game::PlayerMovement& p = a.player();
    EXPECT_EQ(p._lastHeading, Vec3()) << "zero before the first stick input of a level";

    a.Stick(1, 0);
    a.Steps(2);
    a.Stick(0, 1);  // turn north
    a.Steps(1);
    EXPECT_EQ(p._heading, Vec3(0, 1, 0));
    EXPECT_EQ(p._lastHeading, Vec3(1, 0, 0)) << "still east in the frame of the turn";
    a.Steps(1);
    EXPECT_EQ(p._lastHeading, Vec3(0, 1, 0));

    a.Stick(0, 0);  // released
    a.Steps(1);
    EXPECT_EQ(p._heading, Vec3());
    EXPECT_EQ(p._lastHeading, Vec3(0, 1, 0));
    EXPECT_FALSE(p.anim->GetBool("isWalking"));
    EXPECT_EQ(p.anim->GetFloat("lastDirX"), 0.0f);
    EXPECT_EQ(p.anim->GetFloat("lastDirY"), 1.0f);
    EXPECT_EQ(p.anim->GetFloat("dirY"), 0.0f);
}

TEST(PlayerController, AnAttackThatHoldsThePlayerStopsMovingAndTurning) {
    PlayerArena a("", R"("hasItemID": 2, "playerDamage": 20)");  // a melee weapon
    game::PlayerMovement& p = a.player();
    a.Stick(1, 0);
    a.Steps(1);
    a.Stick(0, 0);
    a.Steps(1);
    a.TapAttack();
    ASSERT_FALSE(p._canMove);

    Vec3 before = a.playerObject().position();
    a.Stick(0, 1);
    a.Steps(5);
    EXPECT_EQ(a.playerObject().position(), before);
    EXPECT_EQ(p._heading, Vec3());
    EXPECT_EQ(p._lastHeading, Vec3(1, 0, 0)) << "keeps the facing from before the strike";
    EXPECT_FALSE(p.anim->GetBool("isWalking"));

    a.Steps(30);  // the strike is over: the stick moves and turns again
    EXPECT_TRUE(p._canMove);
    EXPECT_GT(a.playerObject().position().y, before.y);
    EXPECT_EQ(p._heading, Vec3(0, 1, 0));
}

TEST(PlayerController, ALifeAtOrBelowZeroEndsTheRunOnce) {
    for (const char* life : {"0", "-5"}) {  // a negative life can be carried in from the last level
        SCOPED_TRACE(life);
        PlayerArena a("", std::string(R"("playerLife": )") + life);
        EXPECT_FALSE(a.world.FindWithTag("Player")) << "removed at the end of its first frame";
        EXPECT_TRUE(a.run().isGameEnded) << "EndGame reached the run state";
        int deaths = 0;
        for (const std::string& l : a.log().lines()) deaths += l == "Player life<0";
        EXPECT_EQ(deaths, 1);
        EXPECT_TRUE(a.log().errors().empty()) << a.log().errors().front();
    }
    PlayerArena alive("", R"("playerLife": 0.5)");
    EXPECT_TRUE(alive.world.FindWithTag("Player"));
    EXPECT_FALSE(alive.run().isGameEnded);
}

TEST(PlayerController, WritesItsWeaponAtCreation) {
    PlayerArena a("", R"("hasItemID": 4, "playerDamage": 12)");
    EXPECT_TRUE(a.log().Contains("Anim before:0")) << "written before the run state hands over the weapon";
    EXPECT_EQ(a.player().hasItem, 4);
    EXPECT_EQ(a.player().anim->GetInteger("hasItem"), 4);
}
