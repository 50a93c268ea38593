// The evil slime boss and its two attack pieces in a small arena: the
// one-second pause before every attack, the attack draw, the fan of three
// shots and what it blocks, the summon of one slime, and the charge with
// its single hit. Its damage, fall and bar are in boss_fall_test.cpp and
// boss_bars_test.cpp, beside the wizard's.
#include <algorithm>
#include <cmath>

#include "enemies/EnemyBulletv2.h"
#include "engine/log.h"
#include "game/arena_rules.h"
#include "support/boss_arena.h"

using namespace engine;
using namespace testing_support;
using game::Boss1EvilSlimeAI;

namespace {

// The bands are below 0.1, from 0.1 to below 0.4, and from 0.4 up; each draw lies well inside its
// own, away from the bounds.
constexpr double kSummon = 0.05, kCharge = 0.2, kRanged = 0.5;  // draws that give each attack type

class EvilSlime : public BossArena {
protected:
    // The order is that of the live objects, and the test of the fan relies on it to tell the
    // middle shot from the two beside it.
    std::vector<GameObject*> Shots() {
        std::vector<GameObject*> out;
        for (GameObject* o : w.LiveObjects())
            if (o->GetComponent<game::EnemyBulletv2>()) out.push_back(o);
        return out;
    }
    // Steps until `done` holds, at most `limit` steps; returns the steps taken.
    int StepsUntil(const std::function<bool()>& done, int limit) {
        // The condition is checked before each step, so 0 means it held already. Reaching the
        // limit is no failure here: callers have to check the count or the state afterwards.
        int n = 0;
        while (!done() && n < limit) {
            Steps(w, 1);
            ++n;
        }
        return n;
    }
    // A pause logs one line when it starts and one when it ends, so an even count means all pauses
    // are over and an odd one that a pause is running.
    size_t WaitLines() { return Lines("Is waiting:").size(); }
    // Removes everything but the director and the run state, between the cases of a table.
    void ClearAll() {
        // The director and the run state stay because later cases still use them. The log is
        // emptied too, or the wait lines of one case would be counted in the next.
        std::vector<GameObject*> all = w.LiveObjects();
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&](GameObject* o) { return o == director.get() || o == runState.get(); }),
                  all.end());
        Clear(all);
        w.log().Clear();
    }
};

TEST_F(EvilSlime, TheAttackDrawGivesSummonChargeAndRangedAtItsBounds) {
    struct Case {
        double r;
        int type;
    };
    // The lower bound belongs to the higher type: 0.1 is already a charge and 0.4 already a ranged
    // attack.
    const Case cases[] = {{0.0, 0}, {0.0999, 0}, {0.1, 1}, {0.3999, 1}, {0.4, 2}, {1.0, 2}};
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        w.random().Script({c.r});
        // 7 is none of the three types, so a match shows that the draw decided and not the
        // argument.
        boss.ChooseAttackType(7);
        EXPECT_EQ(boss._attackType, c.type);
    }
}

TEST_F(EvilSlime, NoAttackStartsInTheFirstSecond) {
    for (double draw : {kSummon, kCharge, kRanged}) {
        SCOPED_TRACE(draw);
        Player({0, -3});
        // Scripted before the boss is made, so that the first attack it draws is this one.
        w.random().Script({draw});
        Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
        // Anything logged while the boss was being made is dropped, because the log is compared
        // whole after one step.
        w.log().Clear();
        // Any sign of any attack counts, so a wrong type starting early is caught as well.
        auto started = [&] {
            return !Shots().empty() || Summon(boss).enabled() || Charge(boss).enabled() || Count("Minion") > 0;
        };
        Steps(w, 1);
        EXPECT_TRUE(boss.isWaiting);
        EXPECT_EQ(w.log().lines(), (std::vector<std::string>{"Is waiting:True"}));
        // The 1 is the step already taken above. At 60 steps a second the pause is 60 steps, and
        // the bounds below allow two more for the attack to begin.
        int steps = 1 + StepsUntil(started, 200);
        EXPECT_EQ(Lines("Is waiting:"), (std::vector<std::string>{"Is waiting:True", "Is waiting:False"}));
        EXPECT_GE(steps, 60) << "an attack began before one second had passed";
        EXPECT_LE(steps, 62) << "and it comes as soon as the pause is over";
        ClearAll();
    }
}

// --- The ranged attack ---

TEST_F(EvilSlime, ARangedAttackFiresThreeShotsTwentyDegreesApartCentredOnThePlayer) {
    Player({3, 4});  // 53.13 degrees from the boss
    // Two draws are used: one for this attack and one for the next, which is drawn as the shots
    // leave.
    w.random().Script({kRanged, kRanged});
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
    StepsUntil([&] { return !Shots().empty(); }, 100);
    std::vector<GameObject*> shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    // atan2(4, 3) is 53.13 degrees, so the shots point at about 53.13, 73.13 and 33.13, in the
    // order they are made.
    const float aim = std::atan2(4.0f, 3.0f) * 57.29578f;
    const float expected[] = {aim, aim + 20.0f, aim - 20.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(shots[i]->rotation(), expected[i], 1e-3) << "shot " << i;
        EXPECT_NEAR(PlaneDistance(shots[i]->position(), {0, 0, 0}), 0.0f, 1e-4) << "from the boss's own spot";
        EXPECT_FLOAT_EQ(shots[i]->GetComponent<game::EnemyBulletv2>()->damage, 5.0f) << "the boss wrote 5 into the template";
    }
    EXPECT_TRUE(Anim(boss).GetBool("isAttacking"));
    EXPECT_TRUE(boss._isAttacking);
    EXPECT_EQ(boss._attackType, 2) << "the next attack is drawn at once";
    // 59 steps are still inside the second and the 60th ends it, which pins the length to a single
    // step.
    Steps(w, 59);
    EXPECT_TRUE(Anim(boss).GetBool("isAttacking"));
    Steps(w, 1);
    EXPECT_FALSE(Anim(boss).GetBool("isAttacking")) << "the spit lasts a second";
}

TEST_F(EvilSlime, ARangedAttackBlocksTheNextChargeOrShotForThreeSecondsAndThePause) {
    for (double next : {kRanged, kCharge}) {
        SCOPED_TRACE(next);
        Player({20, 0});  // too far for the charge's circle to matter before it starts
        // The second draw is the attack under test; it is drawn at once but has to wait out the
        // cooldown.
        w.random().Script({kRanged, next});
        Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
        StepsUntil([&] { return !Shots().empty(); }, 100);
        size_t shotsBefore = Shots().size();
        // The first three shots are still alive, so a new ranged attack shows only as a higher
        // count, and a charge as its piece being enabled.
        auto nextStarted = [&] { return Charge(boss).enabled() || Shots().size() > shotsBefore; };
        // The shots leave the arena's middle at 6 units a second; none is removed in these 4 s.
        int steps = StepsUntil(nextStarted, 400);
        // 180 steps of cooldown and 60 of pause make 240. If nothing ever started, the count would
        // be 400 and fail the upper bound.
        EXPECT_GE(steps, 4 * 60 - 1) << "3 s of cooldown, then the 1 s pause";
        EXPECT_LE(steps, 4 * 60 + 2);
        EXPECT_EQ(WaitLines(), 4u) << "the first pause, and the one after the cooldown";
        ClearAll();
    }
}

TEST_F(EvilSlime, ASummonDrawnRightAfterARangedAttackIsNotBlocked) {
    Player({3, 0});
    // In the order used: this attack, the next one, the slime's x and y offsets from the player,
    // and the attack drawn when the summon ends.
    w.random().Script({kRanged, kSummon, 1.0, -1.0, kRanged});
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
    StepsUntil([&] { return !Shots().empty(); }, 100);
    ASSERT_EQ(boss._attackType, 0);
    // Three steps are far short of the 240 a charge or shot would wait, so a slime by now means
    // the summon skipped the cooldown.
    Steps(w, 3);
    EXPECT_TRUE(boss._isAttacking) << "the ranged cooldown still runs";
    EXPECT_EQ(Count("Minion"), 1);
}

// --- The summon ---

TEST_F(EvilSlime, ASummonMakesOneSlimeAndOneSparkleAtOneSpotHoweverLongItStaysEnabled) {
    DamageTaker& player = Player({2, -3});
    // The two middle values are taken as the offsets themselves, not as fractions of a range: from
    // (2, −3) they lead to (−3, 2).
    w.random().Script({kSummon, -5.0, 5.0, kRanged});
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
    StepsUntil([&] { return Summon(boss).enabled(); }, 100);
    EXPECT_EQ(Summon(boss).attackTarget, Vec3(2, -3, 0));
    // Had the summon looked the player up again, the slime would appear near (8, 8) instead.
    player.gameObject().SetPosition({8, 8, 0});  // the summon keeps the spot it was given
    Steps(w, 2);
    ASSERT_EQ(Count("Minion"), 1);
    ASSERT_EQ(Count("Sparkle"), 1);
    EXPECT_EQ(w.FindWithTag("Minion")->position(), Vec3(-3, 2, 0)) << "the square's corner: dx -5, dy +5";
    EXPECT_EQ(w.FindWithTag("Sparkle")->position(), Vec3(-3, 2, 0));
    EXPECT_EQ(Director().enemyCounter, 5) << "the summoned slime is not counted";

    // 2 + 170 = 172 steps, just short of the 180 in 3 s; the 10 further down carry it past the
    // end.
    Steps(w, 170);  // nearly 3 s enabled
    EXPECT_TRUE(Summon(boss).enabled());
    EXPECT_EQ(Count("Minion"), 1);
    EXPECT_EQ(WaitLines(), 2u);
    Steps(w, 10);  // its routine has ended
    EXPECT_FALSE(Summon(boss).enabled());
    EXPECT_FALSE(Summon(boss).isSummoned);
    EXPECT_EQ(boss._attackType, 2) << "it drew the boss's next attack";
    EXPECT_TRUE(boss.isWaiting) << "and started the pause";
    // The opening pause gave two lines, and the third is the start of the pause that follows the
    // summon.
    EXPECT_EQ(WaitLines(), 3u);
    EXPECT_EQ(Count("Minion"), 1) << "one summon, one slime";
}

TEST_F(EvilSlime, EverySummonDrawnMakesItsOwnSlimeWithinTheSquare) {
    Player({-4, 6});
    // Three summons in a row; the spots are left to the generator.
    w.random().Script({kSummon});
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
    int summons = 0;
    // One summon takes about 4 s, 1 s of pause and 3 s enabled, so the third starts near 9 s and
    // 13 s leave room to spare.
    for (int step = 0; step < 60 * 13 && summons < 3; ++step) {
        bool wasEnabled = Summon(boss).enabled();
        Steps(w, 1);
        // Only the change from disabled to enabled counts, or one summon would be counted on every
        // step it lasts.
        if (!wasEnabled && Summon(boss).enabled()) ++summons;
        // The type is overwritten only between summons, after the piece has drawn the next attack
        // as it ended.
        if (!Summon(boss).enabled() && boss._attackType != 0) boss._attackType = 0;  // keep drawing summons
    }
    ASSERT_EQ(summons, 3);
    // The loop stops on the step that enables the third summon; its slime and sparkle need a
    // little longer to appear.
    Steps(w, 2);
    std::vector<GameObject*> minions = w.FindAllWithTag("Minion");
    std::vector<GameObject*> sparkles = w.FindAllWithTag("Sparkle");
    ASSERT_EQ(minions.size(), 3u);
    ASSERT_EQ(sparkles.size(), 3u);
    for (size_t i = 0; i < minions.size(); ++i) {
        Vec3 p = minions[i]->position();
        EXPECT_EQ(sparkles[i]->position(), p);
        // The player stands at (−4, 6), and each offset may be up to 5 either way.
        EXPECT_LE(std::fabs(p.x + 4.0f), 5.0f);
        EXPECT_LE(std::fabs(p.y - 6.0f), 5.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
}

// --- The charge ---

TEST_F(EvilSlime, AChargeRushesToWhereThePlayerWasAtEightUnitsASecond) {
    DamageTaker& player = Player({0, -6});
    w.random().Script({kCharge, kRanged});
    // The boss starts off the plane at z 0.5, so that the check below can show the charge bringing
    // it back to 0.
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0, 0.5f});
    StepsUntil([&] { return Charge(boss).enabled(); }, 100);
    EXPECT_EQ(Lines("Boss attacking").size(), 1u);
    EXPECT_TRUE(Anim(boss).GetBool("isWalking"));
    EXPECT_TRUE(boss._isAttacking);
    EXPECT_EQ(Charge(boss).attackTarget, Vec3(0, -6, 0));
    player.gameObject().SetPosition({6, 6, 0});  // the charge keeps the spot it was given

    Steps(w, 1);  // the piece first runs, and takes its first step
    EXPECT_EQ(boss.gameObject().position().z, 0.0f) << "the charge runs in the plane";
    Vec3 before = boss.gameObject().position();
    // Speed is measured over the second step, when the charge is surely under way: 8 units a
    // second is 8/60, about 0.133, a step.
    Steps(w, 1);
    Vec3 after = boss.gameObject().position();
    EXPECT_EQ(after.x, 0.0f);
    EXPECT_NEAR(before.y - after.y, 8.0f / 60.0f, 1e-4);
    EXPECT_TRUE(Charge(boss).isAttacking);
    EXPECT_TRUE(player.got.empty()) << "the player is no longer there";
}

TEST_F(EvilSlime, AChargeThatReachesItsTargetEarlyWaitsThereWithoutWalking) {
    Player({0, -4});
    w.random().Script({kCharge, kRanged});
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
    StepsUntil([&] { return Charge(boss).enabled(); }, 100);
    // The way takes about 30 steps, so 40 leave a margin. With the 120 that follow it makes 160,
    // still under the 180 of the whole charge.
    Steps(w, 40);  // 4 units at 8 a second: half a second
    EXPECT_EQ(boss.gameObject().position(), Vec3(0, -4, 0));
    EXPECT_FALSE(Anim(boss).GetBool("isWalking"));
    Steps(w, 120);
    EXPECT_EQ(boss.gameObject().position(), Vec3(0, -4, 0));
    EXPECT_FALSE(Anim(boss).GetBool("isWalking"));
    EXPECT_TRUE(Charge(boss).enabled()) << "still inside its 3 s";
    EXPECT_TRUE(boss._isAttacking);
}

TEST_F(EvilSlime, AChargeHitsOnceForTenHoweverLongItsCircleOverlapsThePlayer) {
    DamageTaker& player = Player({0, -3});
    w.random().Script({kCharge, kRanged});
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
    StepsUntil([&] { return Charge(boss).enabled(); }, 100);
    // The boss covers the 3 units in about 23 steps and then stays on the player, so a hit
    // repeated on each step would show as many messages.
    Steps(w, 120);  // the circle rests on the player for most of 2 s
    // One hit sends two messages, the damage and then the place it came from.
    ASSERT_EQ(player.got.size(), 2u);
    EXPECT_EQ(player.got[0], "TakeDamage 10");
    // Only the start of the text is compared: x stays 0 on this straight path, while y depends on
    // where the circle first touched.
    EXPECT_EQ(player.got[1].rfind("TakeDamageLoc 0,", 0), 0u) << "from the boss's own position";
    EXPECT_TRUE(Charge(boss).didDamage);
}

TEST_F(EvilSlime, AfterThreeSecondsTheChargeEndsDrawsTheNextAttackAndPauses) {
    DamageTaker& player = Player({0, -3});
    // The second draw is used when the charge ends, which is why the type is 0 afterwards.
    w.random().Script({kCharge, kSummon});
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
    StepsUntil([&] { return Charge(boss).enabled(); }, 100);
    int steps = StepsUntil([&] { return !Charge(boss).enabled(); }, 400);
    EXPECT_GE(steps, 3 * 60 - 1);
    EXPECT_LE(steps, 3 * 60 + 1);
    EXPECT_FALSE(Charge(boss).isAttacking);
    EXPECT_FALSE(Charge(boss).didDamage) << "ready to hit once in the next charge";
    EXPECT_FALSE(boss._isAttacking);
    EXPECT_FALSE(Anim(boss).GetBool("isWalking"));
    EXPECT_EQ(boss._attackType, 0);
    EXPECT_TRUE(boss.isWaiting);
    // Two messages are one hit, so the player was not hit again before the charge ended.
    EXPECT_EQ(player.got.size(), 2u);
}

TEST_F(EvilSlime, ChargeRoutinesAreNotMergedEachRunsAllItsEndSteps) {
    // No player: the boss itself starts nothing.
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
    // 70 steps take the boss past its opening pause, leaving two wait lines in the log before the
    // routines start.
    Steps(w, 70);
    game::ChargeAttack& charge = Charge(boss);
    // One draw for the end of each routine: type 0 tells that the first has ended, type 2 that the
    // second has.
    w.random().Script({kSummon, kRanged});
    charge.ChargeAttackerRoutineStart();
    Steps(w, 60);
    charge.ChargeAttackerRoutineStart();
    // Set by hand, since nobody is there to be hit; each ending has to clear it again for the
    // checks to pass.
    charge.didDamage = true;
    // 60 + 121 = 181 steps since the first start, one past its 3 s, while the second has run only
    // 121.
    Steps(w, 121);  // the first ends
    EXPECT_EQ(boss._attackType, 0);
    EXPECT_FALSE(charge.didDamage);
    // The opening pause's two lines and the start of the pause brought by the first ending; the
    // second ending's checks find two more.
    EXPECT_EQ(WaitLines(), 3u);
    charge.didDamage = true;
    Steps(w, 60);  // and so does the second, a second later
    EXPECT_EQ(boss._attackType, 2);
    EXPECT_FALSE(charge.didDamage);
    EXPECT_EQ(WaitLines(), 5u);
    EXPECT_FALSE(charge.enabled());
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
}

TEST_F(EvilSlime, WithoutAPlayerItNeverAttacks) {
    Boss1EvilSlimeAI& boss = SlimeBoss({0, 0});
    // 5 s, well past the opening pause, so an attack would have had time to begin.
    Steps(w, 300);
    EXPECT_TRUE(Shots().empty());
    EXPECT_FALSE(Charge(boss).enabled());
    EXPECT_FALSE(Summon(boss).enabled());
    EXPECT_EQ(boss.gameObject().position(), Vec3(0, 0, 0));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
}

}  // namespace
