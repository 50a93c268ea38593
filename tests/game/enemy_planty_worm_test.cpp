// The planty and the worm, the two kinds that shoot: the damage each writes
// into its shot template, the reach with its edge, the fire timer on game
// time (at once, then every 2 s or 3.5 s, and no sooner after leaving and
// coming back), the shot made 0.6 s after the attempt where the last chase
// step aimed, the facing (the worm by x only), the end of the run, and the
// drop roll in the log.
#include <functional>

#include "enemies/enemyBullet.h"
#include "enemies/plantyAI.h"
#include "enemies/wormAI.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;

namespace {

// A shooter as the tests see it.
struct Shooter {
    const char* name;
    const char* type;
    float fireRate;  // its default
    Vec3 muzzle;     // where its shot starts, from its own position
    bool facesY;     // feeds "dirY" too
    std::function<Behaviour&(GameObject&)> behaviour;
    std::function<Vec3&(GameObject&)> offset;
    std::function<bool(GameObject&)> isAttacking;
};

template <class E>
Shooter Kind(const char* name, const char* type, float fireRate, Vec3 muzzle, bool facesY) {
    return {name,
            type,
            fireRate,
            muzzle,
            facesY,
            [](GameObject& o) -> Behaviour& { return *o.GetComponent<E>(); },
            [](GameObject& o) -> Vec3& { return o.GetComponent<E>()->offset; },
            [](GameObject& o) { return o.GetComponent<E>()->isAttacking; }};
}

const Shooter kShooters[] = {
    Kind<game::plantyAI>("Planty", "plantyAI", 2.0f, {0, 0.25f, 0}, true),
    Kind<game::wormAI>("Worm", "wormAI", 3.5f, {0, 0, 0}, false),
};

// Both with reach 2 and speed 3; their damage fields say 9 and 12.
class Shooters : public EnemyArena {
protected:
    void SetUp() override {
        std::vector<std::string> templates;
        for (const Shooter& k : kShooters) {
            MonsterTemplate m;
            m.name = k.name;
            m.body = R"({"type": "Body", "bodyType": "kinematic", "mass": 1})";
            m.behaviour = std::string(R"({"type": ")") + k.type + R"(", "_speed": 3, "_attackRange": 2, "damage": )" +
                          (k.facesY ? "9" : "12") + R"(, "bullet": "MonsterShot", "buffs": ["BuffA", "BuffB"], "particle": "Splash",
                          "hit": "hit", "dead": "dead"})";
            templates.push_back(TemplateJson(m));
        }
        DataFiles f;
        f.templates = {TemplatesFile(templates)};
        ASSERT_EQ(Open(f), "");
    }
    game::enemyBullet& ShotTemplate() { return *w.FindTemplate("MonsterShot")->GetComponent<game::enemyBullet>(); }
    // Shots that stay where they are made, so that they can be counted.
    void StillShots() { ShotTemplate()._speed = 0.0f; }
    std::vector<game::enemyBullet*> Shots() {
        std::vector<game::enemyBullet*> out;
        for (GameObject* o : w.LiveObjects())
            if (auto* b = o->GetComponent<game::enemyBullet>(); b && !o->destroyRequested()) out.push_back(b);
        return out;
    }
    int ShotCount() { return static_cast<int>(Shots().size()); }
    // Removes the objects and every shot, between the cases of a table.
    void ClearWithShots(std::vector<GameObject*> objects) {
        for (auto* s : Shots()) objects.push_back(&s->gameObject());
        Clear(objects);
    }
};

TEST_F(Shooters, EachWritesItsShotDamageIntoTheTemplateAndTheLastToStartDecides) {
    Player({0, 50});
    Make("Worm", {0, 0});
    Steps(w, 1);
    EXPECT_FLOAT_EQ(ShotTemplate().damage, 12.0f) << "the worm's own damage";
    Make("Planty", {5, 0});
    Steps(w, 1);
    EXPECT_FLOAT_EQ(ShotTemplate().damage, 5.0f) << "the planty writes 5 whatever its damage says";
    Make("Worm", {-5, 0});
    Steps(w, 1);
    EXPECT_FLOAT_EQ(ShotTemplate().damage, 12.0f);
}

TEST_F(Shooters, AtExactlyItsReachItFiresAndDoesNotWalk) {
    struct Case {
        Vec3 player;
        Vec3 offset;
        bool fires;
    };
    const Case cases[] = {
        {{0, 2}, {}, true},
        {{2, 0}, {}, true},
        {{0, 2.01f}, {}, false},
        {{0, 3}, {0, -1, 0}, true},   // the reach is measured to the player plus offset
        {{0, 1}, {0, 1.5f, 0}, false},
    };
    for (const Shooter& k : kShooters) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + " player at " + FormatFloat(c.player.x) + "," + FormatFloat(c.player.y));
            DamageTaker& player = Player(c.player);
            GameObject* m = Make(k.name, {0, 0});
            k.offset(*m) = c.offset;
            Steps(w, 1);
            EXPECT_EQ(k.isAttacking(*m), c.fires);
            EXPECT_EQ(m->position() == Vec3(0, 0, 0), c.fires) << "it walks only out of reach";
            Clear({m, &player.gameObject()});
        }
    }
}

TEST_F(Shooters, InReachItFiresAtOnceThenOncePerFireRateEachShotSixTenthsAfterItsAttempt) {
    StillShots();
    for (const Shooter& k : kShooters) {
        SCOPED_TRACE(k.name);
        DamageTaker& player = Player({2, 0});
        GameObject* m = Make(k.name, {0, 0});
        double start = w.time() + World::kStep;  // its first frame: the first attempt
        auto countAt = [&](double t) {
            Steps(w, static_cast<int>((start + t - w.time()) / World::kStep + 0.5));
            return ShotCount();
        };
        EXPECT_EQ(countAt(0.55), 0);
        EXPECT_EQ(countAt(0.65), 1);
        EXPECT_EQ(countAt(k.fireRate + 0.55), 1);
        EXPECT_EQ(countAt(k.fireRate + 0.65), 2);
        EXPECT_EQ(countAt(2 * k.fireRate + 0.65), 3);
        EXPECT_EQ(m->position(), Vec3(0, 0, 0));
        ClearWithShots({m, &player.gameObject()});
    }
}

TEST_F(Shooters, TheShotLeavesItsMuzzleTowardWhereThePlayerStoodAtTheLastChaseStep) {
    for (const Shooter& k : kShooters) {
        SCOPED_TRACE(k.name);
        DamageTaker& player = Player({2, 0});
        GameObject* m = Make(k.name, {0, 0});
        Steps(w, 18);
        player.gameObject().SetPosition({0, -2, 0});  // still in reach: it stands, and aims anew
        Steps(w, 19);  // 0.6 s after the attempt the shot is made
        std::vector<game::enemyBullet*> shots = Shots();
        ASSERT_EQ(shots.size(), 1u);
        GameObject& shot = shots[0]->gameObject();
        EXPECT_EQ(shot.position(), k.muzzle) << "made at the muzzle";
        Steps(w, 1);
        EXPECT_NEAR(shot.position().x, k.muzzle.x, 1e-5);
        EXPECT_NEAR(shot.position().y, k.muzzle.y - 8.0f / 60.0f, 1e-5) << "and flies toward where the player went";
        Clear({m, &shot, &player.gameObject()});
    }
}

TEST_F(Shooters, WhileAShotIsUnderWayItStandsAndAfterLeavingReachItWaitsForTheTimer) {
    StillShots();
    for (const Shooter& k : kShooters) {
        SCOPED_TRACE(k.name);
        DamageTaker& player = Player({2, 0});
        GameObject* m = Make(k.name, {0, 0});
        Steps(w, 1);  // fires
        player.gameObject().SetPosition({6, 0, 0});
        Steps(w, 35);
        EXPECT_EQ(m->position(), Vec3(0, 0, 0)) << "a shot under way holds it out of reach too";
        Steps(w, 1);  // the shot is made
        EXPECT_EQ(ShotCount(), 1);
        Steps(w, 1);
        EXPECT_GT(m->position().x, 0.0f) << "then it walks";
        // Back in reach well before the timer runs out: it waits, standing.
        player.gameObject().SetPosition(m->position() + Vec3(1, 0, 0));
        int waiting = static_cast<int>((k.fireRate - 0.7) * 60.0);
        Steps(w, waiting);
        EXPECT_FALSE(k.isAttacking(*m));
        EXPECT_EQ(ShotCount(), 1);
        Steps(w, 10);  // the timer runs out: it fires
        EXPECT_TRUE(k.isAttacking(*m));
        ClearWithShots({m, &player.gameObject()});
    }
}

TEST_F(Shooters, ItFacesThePlayerAndTheWormNeverTouchesDirY) {
    for (const Shooter& k : kShooters) {
        SCOPED_TRACE(k.name);
        DamageTaker& player = Player({-3, 4});
        GameObject* m = Make(k.name, {0, 0});
        Animator& anim = Anim(k.behaviour(*m));
        anim.SetFloat("dirY", 0.25f);
        Steps(w, 1);
        EXPECT_FLOAT_EQ(anim.GetFloat("dirX"), -0.6f);
        EXPECT_FLOAT_EQ(anim.GetFloat("dirY"), k.facesY ? 0.8f : 0.25f);
        Clear({m, &player.gameObject()});
    }
}

TEST_F(Shooters, OnceTheRunHasEndedItNeitherWalksFiresNorTurnsButStillDies) {
    for (const Shooter& k : kShooters) {
        SCOPED_TRACE(k.name);
        for (Vec3 at : {Vec3(1, 0), Vec3(8, 0)}) {
            DamageTaker& player = Player(at);
            GameObject* m = Make(k.name, {0, 0});
            Steps(w, 1);
            RunState().isGameEnded = true;
            w.Destroy(player.gameObject());  // the player goes with the end of the run
            Steps(w, 1);
            bool firing = k.isAttacking(*m);
            Vec3 stood = m->position();
            Steps(w, 240);
            EXPECT_EQ(m->position(), stood);
            EXPECT_EQ(ShotCount(), firing ? 1 : 0) << "only a shot under way is made";
            ObjectRef alive(m);
            w.SendMessage(*m, "TakeDamage", 500.0f);
            Steps(w, 1);
            EXPECT_FALSE(alive);
            EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
            ClearWithShots({});
            RunState().isGameEnded = false;
        }
    }
}

TEST_F(Shooters, ItsDeathWritesTheDropRollBeforeItDecides) {
    struct Case {
        double index, roll;
        const char* line;
        const char* dropped;
    };
    const Case cases[] = {{1, 0.1, "Chance: 0.1", "BuffB"}, {0, 0.5, "Chance: 0.5", nullptr}, {0, 0.15, "Chance: 0.15", nullptr}};
    for (const Shooter& k : kShooters) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + " " + c.line);
            w.log().Clear();
            Player({0, 50});
            GameObject* m = Make(k.name, {0, 0});
            Steps(w, 1);
            w.SendMessage(*m, "TakeDamage", 500.0f);
            w.random().Script({c.index, c.roll});
            Steps(w, 1);
            EXPECT_EQ(w.log().lines(), std::vector<std::string>{c.line});
            std::vector<GameObject*> buffs = w.FindAllWithTag("Buff");
            EXPECT_EQ(buffs.size(), c.dropped ? 1u : 0u);
            if (c.dropped && !buffs.empty()) {
                EXPECT_EQ(buffs[0]->name(), c.dropped);
            }
            Clear(buffs);
            Clear(w.FindAllWithTag("Player"));
        }
    }
}

}  // namespace
