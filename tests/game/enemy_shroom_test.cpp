// The shroom: the crack damage it writes into its template, its attack
// sequences one after another while the player stays in reach, the crack
// opened where the player is at the stamp (less the offset) wherever the
// player has gone since the attack began, the animation that ends before
// the attack does, and a stamp with no player left.
#include <cmath>

#include "enemies/ShroomCrack.h"
#include "enemies/shroom01AI.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;
using game::shroom01AI;

namespace {

// Stamps 0.5 s in and ends its animation at 0.9 s, as the game's clips do.
const char* kAnimations = R"({
  "clips": [{"name": "stamp", "length": 0.9, "loop": false, "frames": ["blob"],
             "events": [{"time": 0.5, "call": "Attack"}, {"time": 0.9, "call": "ChangeAttackAnim"}]}],
  "controllers": [{"name": "Stamp",
    "parameters": [{"name": "isAttacking", "type": "bool"}, {"name": "dirX", "type": "float"}, {"name": "dirY", "type": "float"}],
    "states": [{"name": "walk", "clip": "blob_walk"}, {"name": "attack", "clip": "stamp"}],
    "transitions": [{"from": "walk", "to": "attack", "when": [{"param": "isAttacking", "is": true}]},
                    {"from": "attack", "to": "walk", "when": [{"param": "isAttacking", "is": false}]}]}]
})";

class ShroomArena : public EnemyArena {
protected:
    void SetUp() override {
        MonsterTemplate m;
        m.name = "Shroom";
        m.controller = "Stamp";
        m.behaviour = R"({"type": "shroom01AI", "_maxLife": 80, "_speed": 3, "attackRate": 2, "attackRange": 4,
            "crack": "MonsterCrack", "attackOffset": [0, 0.5, 0], "buffs": ["BuffA", "BuffB"], "splash": "Splash",
            "hit": "hit", "dead": "dead"})";
        DataFiles f;
        f.animations = {kAnimations};
        f.templates = {TemplatesFile({TemplateJson(m)})};
        ASSERT_EQ(Open(f), "");
    }
    shroom01AI& Shroom(Vec3 at) { return Make<shroom01AI>("Shroom", at); }
    std::vector<GameObject*> Cracks() {
        std::vector<GameObject*> out;
        for (GameObject* o : w.LiveObjects())
            if (o->GetComponent<game::ShroomCrack>() && !o->destroyRequested()) out.push_back(o);
        return out;
    }
};

TEST_F(ShroomArena, ItWritesTenIntoItsCrackTemplate) {
    Player({0, 50});
    Shroom({0, 0});
    Steps(w, 1);
    EXPECT_FLOAT_EQ(w.FindTemplate("MonsterCrack")->GetComponent<game::ShroomCrack>()->Damage(), 10.0f);
}

TEST_F(ShroomArena, ItWalksUntilThePlayerIsWithinReachItsEdgeIncluded) {
    DamageTaker& player = Player({0, 6});
    shroom01AI& shroom = Shroom({0, 0});
    Steps(w, 1);
    EXPECT_NEAR(shroom.gameObject().position().y, 3.0f / 60.0f, 1e-5);
    EXPECT_FALSE(shroom.isAttacking);
    player.gameObject().SetPosition(shroom.gameObject().position() + Vec3(4, 0, 0));
    Vec3 at = shroom.gameObject().position();
    Steps(w, 1);
    EXPECT_EQ(shroom.gameObject().position(), at) << "at exactly its reach it attacks";
    EXPECT_TRUE(shroom.isAttacking);
}

TEST_F(ShroomArena, WithinReachItStandsAndStampsOnceEveryAttackRate) {
    DamageTaker& player = Player({0, 3});
    shroom01AI& shroom = Shroom({0, 0});
    auto cracksAt = [&](double t) {
        Steps(w, static_cast<int>((t - w.time()) / World::kStep + 0.5));
        return static_cast<int>(Cracks().size());
    };
    EXPECT_EQ(cracksAt(0.45), 0);
    EXPECT_EQ(cracksAt(0.58), 1);
    EXPECT_EQ(cracksAt(2.45), 1);
    EXPECT_EQ(cracksAt(2.6), 2);
    EXPECT_EQ(cracksAt(4.6), 3);
    EXPECT_EQ(shroom.gameObject().position(), Vec3(0, 0, 0));
    for (GameObject* c : Cracks()) EXPECT_EQ(c->position(), Vec3(0, 2.5f, 0)) << "under the player, less the offset";
    EXPECT_TRUE(player.got.empty()) << "the crack does the damage, not the shroom";
}

TEST_F(ShroomArena, TheCrackOpensWhereThePlayerIsAtTheStampAndTheAttackRunsItsCourse) {
    DamageTaker& player = Player({0, 3});
    shroom01AI& shroom = Shroom({0, 0});
    Steps(w, 1);  // in reach: the attack starts
    player.gameObject().SetPosition({7, -2, 0});  // out of reach before the stamp
    Steps(w, 18);
    EXPECT_FLOAT_EQ(Anim(shroom).GetFloat("dirX"), 7.0f / std::sqrt(53.0f)) << "it keeps facing the player";
    Steps(w, 14);  // the stamp, 0.5 s in
    std::vector<GameObject*> cracks = Cracks();
    ASSERT_EQ(cracks.size(), 1u);
    EXPECT_EQ(cracks[0]->position(), Vec3(7, -2.5f, 0));
    EXPECT_EQ(cracks[0]->rotation(), 0.0f);

    Steps(w, 25);  // 0.9 s in: the animation has ended, the attack has not
    EXPECT_FALSE(Anim(shroom).GetBool("isAttacking"));
    EXPECT_TRUE(shroom.isAttacking);
    EXPECT_EQ(shroom.gameObject().position(), Vec3(0, 0, 0)) << "it neither walks nor tests its reach until the end";
    Steps(w, 64);  // 2 s after the start
    EXPECT_FALSE(shroom.isAttacking);
    Steps(w, 1);
    EXPECT_GT(shroom.gameObject().position().x, 0.0f) << "then it walks after the player";
    EXPECT_EQ(Cracks().size(), 1u);
}

TEST_F(ShroomArena, WithThePlayerGoneItStandsAndItsStampMakesNothing) {
    DamageTaker& player = Player({0, 3});
    shroom01AI& shroom = Shroom({0, 0});
    Steps(w, 10);
    ASSERT_TRUE(shroom.isAttacking);
    w.Destroy(player.gameObject());
    Steps(w, 150);
    EXPECT_TRUE(Cracks().empty());
    EXPECT_EQ(shroom.gameObject().position(), Vec3(0, 0, 0));
    EXPECT_FALSE(shroom.isAttacking) << "the attack under way ended as usual";
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
}

}  // namespace
