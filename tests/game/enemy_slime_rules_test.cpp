// Two rules of the slime that a player feels at once when they slip: it
// stops to attack when the player is exactly at its reach (the chase walks
// only while the player is strictly farther), and nothing but a knockback
// leaves it sliding (every frame its status step stops the body).
#include "enemies/EnemyAI.h"
#include "engine/physics.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;
using game::EnemyAI;

namespace {

class SlimeRules : public EnemyArena {
protected:
    void SetUp() override {
        MonsterTemplate slime;
        slime.name = "Slime";
        slime.behaviour = R"({"type": "EnemyAI", "attackPos": "Strike", "whatIsPlayer": ["Player"], "splash": "Splash",
                              "buffs": ["BuffA", "BuffB"], "hit": "hit", "dead": "dead"})";
        DataFiles f;
        f.templates = {TemplatesFile({TemplateJson(slime)})};
        ASSERT_EQ(Open(f), "");
    }

    EnemyAI& Slime(Vec3 at) { return Make<EnemyAI>("Slime", at); }
    static Body& BodyOf(EnemyAI& e) { return *e.gameObject().GetComponent<Body>(); }
};

}  // namespace

TEST_F(SlimeRules, AtExactlyItsReachItStopsAndAttacksAndJustBeyondItWalks) {
    struct Case {
        const char* what;
        Vec3 player;  // the slime starts at the origin
        Vec3 offset;
        float reach;
        bool walks;
    };
    // Every distance here is exact in floats, so "at the reach" is exactly equal.
    const Case cases[] = {
        {"exactly at reach along x", {1.25f, 0}, {}, 1.25f, false},
        {"exactly at reach on a diagonal", {0.75f, -1.0f}, {}, 1.25f, false},
        {"exactly at a longer reach", {0, 2.0f}, {}, 2.0f, false},
        {"the offset point exactly at reach", {0, 2.25f}, {0, -1.0f, 0}, 1.25f, false},
        {"inside reach", {1.0f, 0}, {}, 1.25f, false},
        {"just beyond reach", {1.3125f, 0}, {}, 1.25f, true},
        {"the offset point just beyond reach", {0, 2.3125f}, {0, -1.0f, 0}, 1.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyAI& slime = Slime({0, 0});
        slime._attackRange = c.reach;
        slime.offset = c.offset;
        GameObject& player = Player(c.player).gameObject();
        Steps(w, 1);
        Vec3 p = slime.gameObject().position();
        if (c.walks) {
            EXPECT_NEAR(PlaneDistance(p, {}), 3.0f / 60.0f, 1e-5) << "one frame's walk toward the player";
            EXPECT_FALSE(Anim(slime).GetBool("isAttacking"));
            EXPECT_TRUE(slime._canAttack);
        } else {
            EXPECT_EQ(p, Vec3()) << "it stands";
            EXPECT_TRUE(Anim(slime).GetBool("isAttacking"));
            EXPECT_FALSE(slime._canAttack) << "the attack routine started";
        }
        Clear({&slime.gameObject(), &player});
    }
}

TEST_F(SlimeRules, APushThatIsNoKnockbackStopsAtTheNextStatusStep) {
    struct Case {
        const char* what;
        bool withPlayer;  // far above: the slime chases it while pushed sideways
    };
    for (Case c : {Case{"standing alone", false}, Case{"chasing the player", true}}) {
        SCOPED_TRACE(c.what);
        EnemyAI& slime = Slime({0, 0});
        GameObject* player = c.withPlayer ? &Player({0, 20}).gameObject() : nullptr;
        Steps(w, 1);
        // What a bump from a body that is no monster leaves behind.
        BodyOf(slime).AddImpulse({6, 0});
        Steps(w, 1);
        EXPECT_EQ(BodyOf(slime).velocity().x, 0.0f) << "stopped in the same frame";
        EXPECT_EQ(BodyOf(slime).velocity().y, 0.0f);
        Vec3 pushed = slime.gameObject().position();
        EXPECT_GT(pushed.x, 0.0f) << "the push moved it for the one physics step";
        Steps(w, 30);
        Vec3 now = slime.gameObject().position();
        if (player)
            EXPECT_NEAR(PlaneDistance(now, player->position()), PlaneDistance(pushed, player->position()) - 30 * 3.0f / 60.0f,
                        1e-4) << "only the chase moves it: straight at the player at its speed";
        else
            EXPECT_EQ(now, pushed) << "no drift afterwards";
        Clear({&slime.gameObject(), player});
    }
}
