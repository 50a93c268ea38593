// The three generations of bats in a small arena: where each charges, how
// often each bites, the first generation's bite at every touch, the third's
// lines, what a hit does to each, death at exactly no life, the stop when
// two monsters bump, and their level-data limits. What every kind shares
// (the health fraction, death and its bookkeeping, gold, the drop, the bar)
// is in enemy_kinds_test.cpp.
#include "enemies/Bat.h"
#include "enemies/BatAINew.h"
#include "enemies/batAI.h"
#include "game/game_classes.h"
#include "support/enemy_arena.h"

using namespace engine;
using namespace testing_support;

namespace {

// The strike point of the fixture's monsters lies one unit below them: a
// bite circle of 1 then reaches a player the bat hovers over.
const char* kFirst = R"({"type": "batAI", "_speed": 3, "whatIsPlayer": ["Player"], "attackPos": "Strike", "particle": "Splash"})";
const char* kSecond = R"({"type": "Bat", "_maxLife": 20, "_speed": 3, "_attackSpeed": 8, "_attackRate": 3, "_attackRange": 3,
    "offset": [0.1, 0.1, 0], "_attackRadius": 1, "whatIsPlayer": ["Player"], "attackPos": "Strike",
    "buffs": ["BuffA", "BuffB"], "particle": "Splash", "dead": "dead"})";
const char* kThird = R"({"type": "BatAINew", "_speed": 3, "_attackRange": 2.5, "_maxLife": 20, "whatIsPlayer": ["Player"],
    "attackPos": "Strike", "buffs": ["BuffA", "BuffB"], "particle": "Splash", "dead": "dead"})";

// Kinematic, so that its body touches nothing: only its bites reach the player.
const char* kKinematic = R"({"type": "Body", "bodyType": "kinematic"})";

MonsterTemplate BatTemplate(const char* name, const char* behaviour, const char* body = nullptr) {
    MonsterTemplate m;
    m.name = name;
    m.behaviour = behaviour;
    if (body) m.body = body;
    return m;
}

class BatArena : public EnemyArena {
protected:
    void SetUp() override {
        DataFiles f;
        f.templates = {TemplatesFile({TemplateJson(BatTemplate("FirstBat", kFirst)), TemplateJson(BatTemplate("Bat", kSecond)),
                                      TemplateJson(BatTemplate("ThirdBat", kThird)),
                                      TemplateJson(BatTemplate("StillFirstBat", kFirst, kKinematic)),
                                      TemplateJson(BatTemplate("StillBat", kSecond, kKinematic)),
                                      TemplateJson(BatTemplate("StillThirdBat", kThird, kKinematic))})};
        ASSERT_EQ(Open(f), "");
    }

    // The messages the player stand-in got that begin with `prefix`.
    static int Got(const DamageTaker& player, const std::string& prefix) {
        int n = 0;
        for (const std::string& g : player.got) n += g.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // Keeps a bat where it is: it never charges, and follows at speed 0.
    static void Hover(GameObject& bat) {
        auto still = [](auto* b) {
            if (!b) return;
            b->_attackRange = -1;
            b->_speed = 0;
        };
        still(bat.GetComponent<game::batAI>());
        still(bat.GetComponent<game::Bat>());
        still(bat.GetComponent<game::BatAINew>());
    }
    int Lines(const std::string& line) {
        int n = 0;
        for (const std::string& l : w.log().lines()) n += l == line ? 1 : 0;
        return n;
    }
};

// --- Where each generation charges ---

// Each bat starts its charge at `from` (after one follow frame when it
// starts out of range) and flies straight at its charge point: ten frames
// into the charge it is that far along the line. The first and third
// generations aim where their last follow frame says; one that never
// followed aims at the world's origin. The second reflects the player's
// position at the cycle's start, also when it never followed.
TEST_F(BatArena, EachGenerationChargesTowardItsOwnChargePoint) {
    struct Case {
        const char* bat;
        Vec3 start, player;
        Vec3 from;        // where the charge begins
        Vec3 heading;     // the charge point
        float speed;      // of the charge
        int framesBefore;  // follow frames, and the frame the third generation takes to start its cycle
        const char* what;
    };
    const Case cases[] = {
        {"FirstBat", {0, -2.05f}, {0, 0}, {0, -2}, {0, 4}, 8, 1, "beyond the player by the gap it last followed at"},
        {"FirstBat", {2, 1.5f}, {0.5f, 1}, {2, 1.5f}, {0, 0}, 8, 0, "never followed: the origin"},
        {"Bat", {0, -3.05f}, {0, 0}, {0, -3}, {0, 3}, 8, 1, "the player reflected: 2P - B"},
        {"Bat", {2, 1.5f}, {0.5f, 1}, {2, 1.5f}, {-1, 0.5f}, 8, 0, "never followed: from the player itself"},
        {"ThirdBat", {0, -2.55f}, {0, 0}, {0, -2.5f}, {1, 3.5f}, 6, 2, "2P - B, one unit further out per axis (zero counts as up)"},
        {"ThirdBat", {2.55f, 0}, {0, 0}, {2.5f, 0}, {-3.5f, 1}, 6, 2, "a negative axis goes one further down"},
        {"ThirdBat", {2, 1.5f}, {0.5f, 1}, {2, 1.5f}, {0, 0}, 6, 1, "never followed: the origin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bat) + ": " + c.what);
        DamageTaker& player = Player(c.player);
        GameObject* bat = Make(c.bat, c.start);
        Steps(w, c.framesBefore + 10);
        Vec3 expected = MoveTowards(c.from, c.heading, 10 * c.speed / 60.0f);
        EXPECT_NEAR(bat->position().x, expected.x, 2e-4);
        EXPECT_NEAR(bat->position().y, expected.y, 2e-4);
        EXPECT_FLOAT_EQ(Anim(*bat->GetComponent<Animator>()).GetFloat("dirX"),
                        Normalized(c.player - bat->position()).x) << "it faces the player";
        Clear({bat, &player.gameObject()});
    }
}

// A Bat waits where it counts as arrived (within `offset` of its charge
// point, each way) until its cycle is over, and the next cycle, with the
// player still in range, reflects the player again from there.
TEST_F(BatArena, ABatWaitsInItsArrivalBoxUntilTheCycleEndsThenChargesBack) {
    struct Case {
        Vec3 offset;
        float stopFrom, stopTo;  // where along y it comes to rest
    };
    for (const Case& c : {Case{{0.1f, 0.1f, 0}, 3.0f, 3.0f}, Case{{1, 1, 0}, 2.0f, 2.0f + 8.0f / 60.0f}}) {
        SCOPED_TRACE(c.offset.x);
        DamageTaker& player = Player({0, 0});
        game::Bat& bat = Make<game::Bat>("Bat", {0, -3});
        bat.offset = c.offset;
        Steps(w, 60);
        float restY = bat.gameObject().position().y;
        EXPECT_GE(restY, c.stopFrom - 1e-4f);
        EXPECT_LE(restY, c.stopTo + 1e-4f);
        EXPECT_TRUE(bat.isAttackDone);
        Steps(w, 115);  // to just before the cycle's end, 3 s after its start
        EXPECT_FLOAT_EQ(bat.gameObject().position().y, restY) << "it waits";
        EXPECT_TRUE(bat.isAttacking);
        Steps(w, 10);
        EXPECT_NEAR(bat.chargeLoc.y, -restY, 1e-4) << "a new cycle, reflected from where it waited";
        EXPECT_LT(bat.gameObject().position().y, restY) << "charging back";
        Clear({&bat.gameObject(), &player.gameObject()});
    }
}

// A charge still short of its point when the cycle ends is dropped: in
// range, the next cycle reflects the player from where the bat got to.
TEST_F(BatArena, ABatsChargeShortOfItsPointAtTheCycleEndIsDropped) {
    Player({0, 0});
    game::Bat& bat = Make<game::Bat>("Bat", {0, -3});
    bat._attackSpeed = 2;
    bat._attackRate = 0.5f;
    Steps(w, 20);
    EXPECT_FLOAT_EQ(bat.chargeLoc.y, 3.0f);
    Steps(w, 12);
    EXPECT_NEAR(bat.chargeLoc.y, 2.0f, 0.05f) << "reflected from 2 below the player, a second of charging later";
}

// --- Bites ---

// A bat hovering over the player bites at once, then once every
// `_attackRate` seconds, never sooner, for every generation.
TEST_F(BatArena, EachGenerationBitesAtMostOncePerAttackRate) {
    for (const char* name : {"StillFirstBat", "StillBat", "StillThirdBat"}) {
        SCOPED_TRACE(name);
        DamageTaker& player = Player({0, 0});
        GameObject* bat = Make(name, {0, 0});
        std::vector<int> biteFrames;
        for (int frame = 1; frame <= 600; ++frame) {
            size_t before = player.got.size();
            Steps(w, 1);
            if (player.got.size() > before) biteFrames.push_back(frame);
            if (player.got.size() > before + 2) ADD_FAILURE() << "more than one bite in frame " << frame;
        }
        ASSERT_EQ(biteFrames.size(), 4u) << "in 10 s at one bite per 3 s";
        EXPECT_LE(biteFrames[0], 2) << "the first bite is not held back";
        // 3 s is 180 steps; the bite waits until the game time is strictly
        // later than its cooldown, or the next cycle has begun.
        for (size_t i = 1; i < biteFrames.size(); ++i) EXPECT_EQ(biteFrames[i] - biteFrames[i - 1], 181) << "bite " << i;
        bool withLocation = std::string(name) != "StillFirstBat";
        EXPECT_EQ(Got(player, "TakeDamage 5"), 4);
        EXPECT_EQ(Got(player, "TakeDamageLoc "), withLocation ? 4 : 0) << "the first generation sends the damage alone";
        Clear({bat, &player.gameObject()});
    }
}

// The end of a Bat's cycle clears its bite cooldown: a bite late in one
// cycle does not hold back the first of the next.
TEST_F(BatArena, ABatsFirstBiteOfANewCycleIsNotHeldBackByTheLast) {
    DamageTaker& player = Player({0, 0});
    game::Bat& bat = Make<game::Bat>("StillBat", {0, -3});
    Steps(w, 60);  // the charge through the player: bitten on the way, at rest beyond
    ASSERT_EQ(Got(player, "TakeDamage 5"), 1);
    float firstStamp = bat._canAttack;
    EXPECT_GT(firstStamp, 3.0f + 0.1f) << "the first bite came well into the cycle";
    player.gameObject().SetPosition(bat.gameObject().position());  // under the waiting bat
    Steps(w, 125);                                                   // the cycle ends 3 s after its start
    EXPECT_EQ(Got(player, "TakeDamage 5"), 2) << "bitten at the next cycle's start";
    EXPECT_LT(w.time(), firstStamp) << "before the last bite's cooldown would have run out";
}

// Only the first generation bites at a touch: every new touch, no
// cooldown, no "TakeDamageLoc"; anything but the player it ignores.
TEST_F(BatArena, OnlyTheFirstGenerationBitesAtEveryNewTouch) {
    struct Case {
        const char* bat;
        int bites;
    };
    for (Case c : {Case{"FirstBat", 3}, Case{"Bat", 0}, Case{"ThirdBat", 0}}) {
        SCOPED_TRACE(c.bat);
        GameObject* bat = Make(c.bat, {0, 0});
        Hover(*bat);
        DamageTaker& player = Player({5, 0});
        GameObject* dummy = Make("Dummy", {-5, 0});
        Steps(w, 1);
        for (int touch = 0; touch < 3; ++touch) {
            player.gameObject().SetPosition(bat->position());
            dummy->SetPosition(bat->position());
            Steps(w, 3);
            player.gameObject().SetPosition(bat->position() + Vec3(5, 0));
            dummy->SetPosition(bat->position() - Vec3(5, 0));
            Steps(w, 3);
        }
        EXPECT_EQ(player.got, std::vector<std::string>(static_cast<size_t>(c.bites), "TakeDamage 5"));
        EXPECT_TRUE(dummy->GetComponent<DamageTaker>()->got.empty());
        Clear({bat, &player.gameObject(), dummy});
    }
}

// --- The third generation's lines ---

// One range line on every frame its chase step runs, none while the player
// is gone or after the run has ended.
TEST_F(BatArena, TheThirdGenerationWritesOneRangeLinePerChaseStep) {
    struct Case {
        const char* what;
        bool player;
        Vec3 at;  // the player's place; the bat starts at the origin
        bool runEnded;
        int following, inRange;
    };
    const Case cases[] = {
        {"far off", true, {0, 20}, false, 30, 0},
        {"near", true, {1, 0}, false, 0, 30},
        {"no player", false, {}, false, 0, 0},
        {"after the run's end", true, {0, 20}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.log().Clear();
        RunState().isGameEnded = c.runEnded;
        GameObject* player = c.player ? &Player(c.at).gameObject() : nullptr;
        GameObject* bat = Make("ThirdBat", {0, 0});
        bat->SetName("Teal");
        Steps(w, 30);
        EXPECT_EQ(Lines("Teal is following"), c.following);
        EXPECT_EQ(Lines("Teal is in attack range"), c.inRange);
        EXPECT_EQ(bat->position() != Vec3(), c.following > 0) << "it follows only when its chase step runs";
        Clear({bat, player});
    }
}

TEST_F(BatArena, TheThirdGenerationsCycleSaysWhenItStartsAndEnds) {
    Player({1, 0});
    Make("ThirdBat", {0, 0});
    Steps(w, 1);
    EXPECT_EQ(Lines("isattacking true"), 1);
    EXPECT_EQ(Lines("isattacking false"), 0);
    Steps(w, 179);
    EXPECT_EQ(Lines("isattacking false"), 0) << "3 s by default";
    Steps(w, 1);
    EXPECT_EQ(Lines("isattacking false"), 1);
    Steps(w, 1);
    EXPECT_EQ(Lines("isattacking true"), 2) << "still in range: the next cycle starts at once";
}

// --- Hits ---

// The amount of "TakeDamage" reaches the first generation as a whole
// number, the others as it is. "TakeDamageLoc" pushes none of them: the
// second ignores it, the third records where it came from, the first has
// no receiver (the message layer reports it).
TEST_F(BatArena, AHitTakesLifeByEachGenerationsAmountTypeAndPushesNone) {
    struct Case {
        const char* bat;
        float lifeAfter;
        Vec3 damageDir;
        bool reported;
    };
    const Case cases[] = {{"FirstBat", 18.0f, {}, true}, {"Bat", 17.6f, {}, false}, {"ThirdBat", 17.6f, {0.6f, 0.8f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bat);
        w.log().Clear();
        GameObject* bat = Make(c.bat, {0, 0});
        Steps(w, 1);
        w.SendMessage(*bat, "TakeDamage", 2.4f);
        w.SendMessage(*bat, "TakeDamageLoc", Vec3(3, 4));
        Steps(w, 5);
        float life = 0.0f;
        if (auto* b = bat->GetComponent<game::batAI>()) life = b->life;
        if (auto* b = bat->GetComponent<game::Bat>()) life = b->life;
        if (auto* b = bat->GetComponent<game::BatAINew>()) {
            life = b->life;
            EXPECT_NEAR(b->damageDir.x, c.damageDir.x, 1e-6);
            EXPECT_NEAR(b->damageDir.y, c.damageDir.y, 1e-6);
        }
        EXPECT_FLOAT_EQ(life, c.lifeAfter);
        EXPECT_EQ(bat->position(), Vec3(0, 0, 0)) << "not pushed";
        EXPECT_EQ(Velocity(*bat->GetComponent<Body>()).x, 0.0f);
        EXPECT_EQ(Tint(*bat->GetComponent<Body>()), Color::White()) << "no flash";
        EXPECT_EQ(!w.log().errors().empty(), c.reported);
        if (c.reported) {
            EXPECT_NE(w.log().errors().front().find("TakeDamageLoc"), std::string::npos) << w.log().errors().front();
        }
        Clear({bat});
    }
}

// A hit that leaves life at exactly 0 kills in the bat's next status step,
// not in the hit.
TEST_F(BatArena, LifeAtExactlyZeroDiesInTheNextStatusStep) {
    for (const char* name : {"FirstBat", "Bat", "ThirdBat"}) {
        SCOPED_TRACE(name);
        Director().enemyCounter = 5;
        GameObject* bat = Make(name, {0, 0});
        ObjectRef ref(bat);
        Steps(w, 1);
        w.SendMessage(*bat, "TakeDamage", 20.0f);
        EXPECT_FALSE(bat->destroyRequested());
        EXPECT_EQ(Director().enemyCounter, 5);
        Steps(w, 1);
        EXPECT_FALSE(ref) << "gone at its next step";
        EXPECT_EQ(Director().enemyCounter, 4);
    }
}

// --- Bumping into things ---

TEST_F(BatArena, TheLaterGenerationsStopWhenTheyBumpAnotherMonster) {
    struct Case {
        const char* bat;
        const char* rockTag;
        bool stops;
    };
    const Case cases[] = {{"Bat", "Enemy", true},      {"ThirdBat", "Enemy", true}, {"FirstBat", "Enemy", false},
                          {"Bat", "Untagged", false}, {"ThirdBat", "Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bat) + " " + c.rockTag);
        w.log().Clear();
        GameObject* bat = Make(c.bat, {0, 0});
        Body& body = *bat->GetComponent<Body>();
        Bump bump = ThrowIntoRock(*bat, c.rockTag, [&] { body.AddImpulse({10, 0}); });
        ExpectBump(bump, c.stops, true);
    }
}

// --- Level data ---

TEST(BatData, TheLaterGenerationsNeedTwoSupportItemsAndEveryBatAStrikePoint) {
    struct Case {
        const char* bat;
        const char* problem;  // null: loads
    };
    const Case cases[] = {
        {R"({"type": "Bat", "_maxLife": 5, "attackPos": ".", "buffs": ["B", "B"]})", nullptr},
        {R"({"type": "Bat", "_maxLife": 5, "attackPos": ".", "buffs": ["B"]})", "Bat.buffs: needs at least 2"},
        {R"({"type": "Bat", "_maxLife": 5, "attackPos": "."})", "Bat.buffs: needs at least 2"},
        {R"({"type": "BatAINew", "_maxLife": 5, "attackPos": ".", "buffs": ["B"]})", "BatAINew.buffs: needs at least 2"},
        {R"({"type": "BatAINew", "_maxLife": 5, "buffs": ["B", "B"]})", "BatAINew.attackPos: needs the strike point"},
        {R"({"type": "Bat", "attackPos": ".", "buffs": ["B", "B"]})", "Bat._maxLife: must be above 0"},
        {R"({"type": "batAI", "attackPos": "."})", nullptr},
        {R"({"type": "batAI"})", "batAI.attackPos: needs the strike point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bat);
        World w;
        game::RegisterGameClasses();
        DataFiles f;
        f.templates = {std::string(R"({"templates": [{"name": "B"}, {"name": "Flyer", "components": [)") + c.bat + "]}]}"};
        ExpectProblem(Load(w, f), c.problem ? c.problem : "");
    }
}

}  // namespace
