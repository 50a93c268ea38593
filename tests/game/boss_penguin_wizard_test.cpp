// The penguin wizard in a small arena: its set-up events, the walk and the
// range, the spell draw, the cast released once by its animation, the four
// spells, the shield's arithmetic and timers, and its spells' objects (the
// rune that leaves an ice spike, the sword). Its damage flash, fall and bar
// are in boss_fall_test.cpp and boss_bars_test.cpp, beside the slime's.
#include <cmath>

#include "bosses/FrostRuneScript.h"
#include "bosses/FrostSwordAttack.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "support/boss_arena.h"

using namespace engine;
using namespace testing_support;
using game::PenguinWizardAI;

namespace {

// The arena fixture with a recorder for the wizard's three events. Life and shield arrive as
// fractions of 100 and the points as they are, so a shield of 50 reads "shield 0.5" and "points
// 50".
class PenguinWizard : public BossArena {
protected:
    // What the wizard raised, in order: "life 1", "shield 0.5", "points 50".
    void Watch(PenguinWizardAI& wizard) {
        events_ = std::make_shared<std::vector<std::string>>();
        // The handlers hold their own share of the list, so it stays valid for as long as the
        // wizard may raise events, even if a later Watch puts a new list in events_.
        auto events = events_;
        wizard.OnHealtPctChanged.Add([events](float v) { events->push_back("life " + FormatFloat(v)); });
        wizard.OnShieldPctChanged.Add([events](float v) { events->push_back("shield " + FormatFloat(v)); });
        wizard.OnShieldTextChanged.Add([events](float v) { events->push_back("points " + FormatFloat(v)); });
    }
    // Hands over what was raised since the last call and empties the list, so each check sees only
    // its own events. Watch must have run first, since events_ is null until then.
    std::vector<std::string> Raised() {
        std::vector<std::string> out = *events_;
        events_->clear();
        return out;
    }
    bool ShieldShown(const PenguinWizardAI& wizard) { return wizard.frostShield->activeSelf(); }
    std::shared_ptr<std::vector<std::string>> events_;
};

TEST_F(PenguinWizard, FirstRunItRaisesNoShieldThenFullLife) {
    Player({10, 0});
    PenguinWizardAI& wizard = Wizard({0, 0});
    // Watching starts before the first step, because the set-up events are raised during that step
    // and would otherwise be missed.
    Watch(wizard);
    Steps(w, 1);
    EXPECT_EQ(Raised(), (std::vector<std::string>{"shield 0", "points 0", "life 1"}));
    EXPECT_FLOAT_EQ(wizard.life, 100.0f);
    EXPECT_TRUE(wizard.target && wizard.spawner && wizard.gManager && wizard.anim && wizard._audio);
    EXPECT_FALSE(ShieldShown(wizard));
}

// --- Walking and the range ---

TEST_F(PenguinWizard, ItWalksStraightAtThePlayerInSpaceAndStopsAtItsRange) {
    Player({10, 0});
    PenguinWizardAI& wizard = Wizard({0, 0, 1});
    Steps(w, 1);
    Vec3 p = wizard.gameObject().position();
    // The speed is 2 units a second, so one step of 1/60 s covers 0.0333. The way to the player is
    // (10, 0, -1), of length sqrt(101), which makes dirX about 0.995 rather than 1.
    EXPECT_NEAR(Length(p - Vec3(0, 0, 1)), 2.0f / 60.0f, 1e-5) << "at its speed, depth included";
    EXPECT_LT(p.z, 1.0f) << "it follows the player's depth too";
    EXPECT_NEAR(Anim(wizard).GetFloat("dirX"), 10.0f / std::sqrt(101.0f), 1e-3) << "facing along the way in space";
    // From 10 away down to the range of 4 is 6 units, or about 3 seconds of walking, so after 5
    // seconds it has long stopped. It halts on the first step that finds it in range, hence less
    // than one step's length inside 4.
    Steps(w, 5 * 60);
    float d = PlaneDistance(wizard.gameObject().position(), {10, 0, 0});
    EXPECT_LE(d, 4.0f);
    EXPECT_GT(d, 4.0f - 2.0f / 60.0f - 1e-4f);
    EXPECT_GT(wizard.canAttack, 0.0f) << "in range it casts";
}

TEST_F(PenguinWizard, APlayerExactlyAtTheRangeIsInRange) {
    struct Case {
        Vec3 player;
        bool casts;
    };
    // The range is a circle and its edge belongs to it: exactly 4 casts and 4.01 does not. At (3,
    // 3) each axis is below 4 but the distance is 4.24, so the wizard walks.
    const Case cases[] = {{{4, 0}, true}, {{0, -4}, true}, {{-4.01f, 0}, false}, {{3, 3}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatFloat(c.player.x) + "," + FormatFloat(c.player.y));
        DamageTaker& player = Player(c.player);
        PenguinWizardAI& wizard = Wizard({0, 0});
        Steps(w, 1);
        EXPECT_EQ(wizard.isCasting, c.casts);
        EXPECT_EQ(wizard.gameObject().position() == Vec3(0, 0, 0), c.casts) << "it walks only when out of range";
        // Both go before the next case, or the next wizard could find the old player and the old
        // wizard would act beside it.
        Clear({&player.gameObject(), &wizard.gameObject()});
    }
}

// --- Casting ---

TEST_F(PenguinWizard, TheSpellDrawAndAShieldDrawnWhileShieldedBecomingABolt) {
    struct Case {
        double r;
        bool shielded;
        int spell;
    };
    // Each bound belongs to the lower spell: up to 0.2 is the shield (0), up to 0.5 the bolt (1),
    // up to 0.7 the sword (2), and above that the spike (3). While shielded, 0.1 gives 1 instead
    // of 0, but 0.6 still gives 2.
    const Case cases[] = {
        {0.0, false, 0}, {0.2, false, 0},     {0.2001, false, 1}, {0.5, false, 1}, {0.5001, false, 2},
        {0.7, false, 2}, {0.7001, false, 3},  {1.0, false, 3},    {0.1, true, 1},  {0.6, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + (c.shielded ? " shielded" : ""));
        DamageTaker& player = Player({3, 0});
        PenguinWizardAI& wizard = Wizard({0, 0});
        // Set before the first step, because set-up, draw and the start of the cast all happen
        // within that one step.
        wizard.isShieldEnabled = c.shielded;
        w.random().Script({c.r});
        Steps(w, 1);
        EXPECT_EQ(wizard._attackID, c.spell);
        Clear({&player.gameObject(), &wizard.gameObject()});
    }
}

TEST_F(PenguinWizard, ACastStandsStillReleasesItsSpellOnceAtTheAnimationsMomentAndEndsWithIt) {
    DamageTaker& player = Player({3, 0});
    w.random().Script({0.3, 0.3});  // bolts
    PenguinWizardAI& wizard = Wizard({0, 0});
    Steps(w, 1);
    ASSERT_TRUE(wizard.isCasting);
    EXPECT_TRUE(Anim(wizard).GetBool("isAttacking"));
    EXPECT_FALSE(wizard.canMove);
    // canAttack holds the time after which the next cast may start, counted from the start of this
    // cast and not from its end.
    EXPECT_NEAR(wizard.canAttack, static_cast<float>(w.time()) + 2.0f, 1e-5);
    player.gameObject().SetPosition({6, 0, 0});  // out of range: it still stands while casting
    // The cast began on the step before, so 28 steps later it is still short of the 30 that make
    // half a second, and the next two carry it past that moment.
    Steps(w, 28);
    EXPECT_EQ(Count("Bolt"), 0);
    Steps(w, 2);  // the clip's moment, 0.5 s in
    EXPECT_EQ(Count("Bolt"), 1);
    EXPECT_EQ(w.audio().Count("cast"), 1);
    EXPECT_EQ(Lines("FROSTBOLT enabled!").size(), 1u);
    wizard.DoAttack();  // a second release in the same cast
    EXPECT_EQ(Count("Bolt"), 1);
    EXPECT_EQ(w.audio().Count("cast"), 1);
    EXPECT_EQ(wizard.gameObject().position(), Vec3(0, 0, 0));
    // With the 30 steps above this makes 61 since the cast began, just past the 60 of the clip's
    // second.
    Steps(w, 31);  // the clip's end, 1 s in
    EXPECT_FALSE(wizard.isCasting);
    EXPECT_FALSE(wizard.doAttackStart);
    EXPECT_TRUE(wizard.canMove);
    EXPECT_FALSE(Anim(wizard).GetBool("isAttacking"));
    Steps(w, 1);
    EXPECT_NE(wizard.gameObject().position(), Vec3(0, 0, 0)) << "walking again";
}

TEST_F(PenguinWizard, ItCastsAtMostOncePerAttackInterval) {
    Player({3, 0});
    w.random().Script({0.3, 0.3, 0.3});
    PenguinWizardAI& wizard = Wizard({0, 0});
    std::vector<uint64_t> starts;
    // The loop runs 310 steps. Casts start on steps 1, 122 and 243, and a fourth would come only
    // on step 364; the third has until step 310 to release its bolt, half a second after its
    // start.
    for (int i = 0; i < 5 * 60 + 10; ++i) {
        bool was = wizard.isCasting;
        Steps(w, 1);
        // Only the change from not casting to casting counts as a start. It can be seen because a
        // cast lasts about one second and the interval is two.
        if (!was && wizard.isCasting) starts.push_back(w.frame());
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1] - starts[0], 121u) << "strictly later than 2 s after the last start";
    EXPECT_EQ(starts[2] - starts[1], 121u);
    EXPECT_EQ(Lines("FROSTBOLT enabled!").size(), 3u);
}

TEST_F(PenguinWizard, EachSpellMakesItsObjectWhereItBelongs) {
    struct Case {
        double r;
        const char* line;
        const char* tag;   // what it makes (null: the shield)
        Vec3 at;
        bool aimed;        // turned toward the player
    };
    const Vec3 playerAt{1.8f, 2.4f, 0};  // 53.13 degrees, in range
    // The angle in degrees from the wizard to the player, who is 3 units away. The sword is turned
    // by this same angle although it appears at (1, 0); measured from there it would be about 71.6
    // degrees.
    const float aim = std::atan2(2.4f, 1.8f) * 57.29578f;
    const Case cases[] = {
        {0.1, "FROSTSHIELD enabled!", nullptr, {}, false},
        {0.3, "FROSTBOLT enabled!", "Bolt", {0, 0, 0}, true},
        {0.6, "FROSTSWORD enabled!", "Sword", {1, 0, 0}, true},  // beside it, by its offset
        {0.9, "FROSTSPIKE enabled!", "Rune", playerAt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DamageTaker& player = Player(playerAt);
        PenguinWizardAI& wizard = Wizard({0, 0});
        w.random().Script({c.r});
        // The exact comparison with a single line below needs a log without the earlier cases'
        // lines.
        w.log().Clear();
        Steps(w, 1);
        Steps(w, 30);  // the release, 0.5 s into the cast
        EXPECT_EQ(w.log().lines(), (std::vector<std::string>{c.line}));
        std::vector<GameObject*> made;
        if (c.tag) {
            made = w.FindAllWithTag(c.tag);
            ASSERT_EQ(made.size(), 1u);
            EXPECT_NEAR(PlaneDistance(made[0]->position(), c.at), 0.0f, 0.15f);
            EXPECT_NEAR(made[0]->rotation(), c.aimed ? aim : 0.0f, 1e-3);
        } else {
            EXPECT_TRUE(ShieldShown(wizard));
            EXPECT_TRUE(wizard.isShieldEnabled);
            EXPECT_FLOAT_EQ(wizard._shield, 50.0f);
        }
        made.push_back(&player.gameObject());
        made.push_back(&wizard.gameObject());
        // The spell's object goes along with the two fighters, so the next case again finds
        // exactly one object of its tag and nothing left in the arena.
        Clear(made);
    }
}

TEST_F(PenguinWizard, ASpikeCastAtAPlayerWhoDiedDuringTheCastMakesNoRune) {
    DamageTaker& player = Player({3, 0});
    w.random().Script({0.9});
    PenguinWizardAI& wizard = Wizard({0, 0});
    Steps(w, 1);
    ASSERT_EQ(wizard._attackID, 3);
    // The player goes after the spell is chosen but before its release. The release still happens
    // and logs its line, but the spike needs the player's position for its rune, so nothing is
    // made.
    w.Destroy(player.gameObject());
    Steps(w, 40);
    EXPECT_EQ(Lines("FROSTSPIKE enabled!").size(), 1u);
    EXPECT_EQ(Count("Rune"), 0);
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
    Steps(w, 30);
    EXPECT_FALSE(wizard.isCasting) << "the cast still ends";
}

// --- The shield ---

TEST_F(PenguinWizard, TheShieldTakesHitsFirstAndWhatGoesBeyondItReachesLife) {
    PenguinWizardAI& wizard = Wizard({0, 0});  // no player: it casts nothing of its own
    Watch(wizard);
    Steps(w, 1);
    // Drops the set-up events, which the first test covers, so that the next check sees the
    // shield's alone.
    Raised();
    wizard.FrostShield();
    EXPECT_EQ(Raised(), (std::vector<std::string>{"shield 0.5", "points 50"}));
    EXPECT_TRUE(ShieldShown(wizard));

    struct Hit {
        int damage;
        float shield, life;
        bool shielded, sound;
        std::vector<std::string> raised;
    };
    // The hits build on one another: 50 - 30 leaves 20, then 20 - 30 gives -10 and life drops by
    // those 10 to 90. The remainder stays at -10, and the third hit takes its 5 from life alone.
    // Life is raised even when the shield absorbs the whole hit.
    const Hit hits[] = {
        {30, 20, 100, true, false, {"shield 0.2", "points 20", "life 1"}},  // absorbed whole: no sound, no tint
        {30, -10, 90, false, true, {"shield -0.1", "points -10", "life 0.9"}},  // breaks it: 10 reach life
        {5, -10, 85, false, true, {"life 0.85"}},  // no shield: straight to life
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.damage);
        int sounds = w.audio().Count("hit");
        w.SendMessage(wizard.gameObject(), "TakeDamage", static_cast<float>(h.damage));
        EXPECT_FLOAT_EQ(wizard._shield, h.shield);
        EXPECT_FLOAT_EQ(wizard.life, h.life);
        EXPECT_EQ(wizard.isShieldEnabled, h.shielded);
        EXPECT_EQ(ShieldShown(wizard), h.shielded);
        EXPECT_EQ(w.audio().Count("hit") - sounds, h.sound ? 1 : 0);
        EXPECT_EQ(Tint(wizard) == Color::Red(), h.sound);
        EXPECT_EQ(Raised(), h.raised);
        // Three rounds of 13 steps come to 39, about 0.65 s, so the shield's own 5 second timer
        // cannot run out among the hits.
        Steps(w, 13);  // the flash is over
        EXPECT_EQ(Tint(wizard), Color::White());
    }
}

TEST_F(PenguinWizard, ANewShieldAfterABreakAddsToTheRemainderAndTheOldTimerEndsIt) {
    PenguinWizardAI& wizard = Wizard({0, 0});
    Steps(w, 1);
    wizard.FrostShield();  // its timer ends it 5 s from now
    // 57 is 7 more than the shield's 50: the shield goes down to -7 and life loses the 7.
    wizard.TakeDamage(57);
    EXPECT_FLOAT_EQ(wizard._shield, -7.0f);
    EXPECT_FLOAT_EQ(wizard.life, 93.0f);
    EXPECT_FALSE(wizard.isShieldEnabled);
    Steps(w, 2 * 60);
    wizard.FrostShield();  // before the first timer has run out
    // Casting adds 50 to what is there instead of setting it, so -7 becomes 43.
    EXPECT_FLOAT_EQ(wizard._shield, 43.0f);
    EXPECT_TRUE(wizard.isShieldEnabled);
    Watch(wizard);
    // 120 and 178 steps make 298 since the first cast, two short of its 5 seconds; the next three
    // steps pass the 300th.
    Steps(w, 3 * 60 - 2);
    EXPECT_TRUE(wizard.isShieldEnabled);
    Steps(w, 3);  // 5 s after the first cast
    EXPECT_FALSE(wizard.isShieldEnabled) << "the first timer ends whatever shield is up";
    EXPECT_FALSE(ShieldShown(wizard));
    EXPECT_FLOAT_EQ(wizard._shield, 0.0f);
    EXPECT_EQ(Raised(), (std::vector<std::string>{"shield 0", "points 0"}));
    wizard.TakeDamage(10);
    EXPECT_FLOAT_EQ(wizard.life, 83.0f);
    // The second shield's timer is due 420 steps after the first cast, and this wait reaches step
    // 426. It finds the shield already at 0 and leaves it there.
    Steps(w, 2 * 60 + 5);  // the second timer ends nothing more than it finds
    EXPECT_FLOAT_EQ(wizard._shield, 0.0f);
    EXPECT_FALSE(wizard.isShieldEnabled);
}

// --- The rune and the sword ---

TEST_F(PenguinWizard, ARuneLeavesAnIceSpikeWhereverItIsDestroyed) {
    // Two runes made together end in two ways: one is destroyed by hand after half a second, the
    // other by its clip after a full one. Both must leave a spike, each at its own place.
    GameObject* byClip = Make("Rune", {2, -1});
    GameObject* byRequest = Make("Rune", {-3, 4});
    Steps(w, 30);
    w.Destroy(*byRequest);
    Steps(w, 1);
    ASSERT_EQ(Count("Spike"), 1);
    EXPECT_EQ(w.FindWithTag("Spike")->position(), Vec3(-3, 4, 0));
    EXPECT_EQ(w.FindWithTag("Spike")->rotation(), 0.0f);
    ObjectRef clipRune(byClip);
    // This brings the rune to 56 steps of its clip's 60, and the six after it to 62.
    Steps(w, 25);
    EXPECT_TRUE(clipRune) << "it glows for its clip's second";
    Steps(w, 6);
    EXPECT_FALSE(clipRune);
    std::vector<GameObject*> spikes = w.FindAllWithTag("Spike");
    ASSERT_EQ(spikes.size(), 2u);
    EXPECT_EQ(spikes[1]->position(), Vec3(2, -1, 0));
}

TEST_F(PenguinWizard, ARuneStillStandingWhenTheLevelReloadsLeavesNoSpike) {
    Make("Rune", {2, -1});
    w.Destroy(*runState);  // the run state would outlive the load, and look for a player there
    Steps(w, 10);
    w.LoadScene("Level");
    // The load is only asked for above; these steps let the old scene go and the new one start, so
    // a spike left behind by the rune would be counted here.
    Steps(w, 2);
    EXPECT_EQ(w.sceneName(), "Level");
    EXPECT_EQ(Count("Spike"), 0) << "a spike made while the old scene goes would outlive it";
    EXPECT_EQ(Count("Rune"), 0);
    EXPECT_TRUE(w.LiveObjects().empty());
    EXPECT_TRUE(w.log().errors().empty()) << w.log().errors().front();
}

TEST_F(PenguinWizard, TheSwordHurtsThePlayerAtEveryNewTouchAndGoesHalfASecondAfterItIsOut) {
    DamageTaker& player = Player({0, 0});
    ObjectRef sword(Make("Sword", {0.5f, 0}));
    Steps(w, 2);
    // One touch sends two messages, the damage and then the sword's position, so the four entries
    // expected further down are two touches.
    EXPECT_EQ(player.got, (std::vector<std::string>{"TakeDamage 15", "TakeDamageLoc 0.5,0"}));
    // The player has to leave and come back, since only a new touch hurts; staying inside the
    // sword would add nothing.
    player.gameObject().SetPosition({0, 5, 0});
    Steps(w, 2);
    player.gameObject().SetPosition({0, 0, 0});
    Steps(w, 2);
    EXPECT_EQ(player.got.size(), 4u) << "it stays, and hits again";
    DamageTaker& bystander = Make<DamageTaker>("Dummy", {0.5f, 0});
    Steps(w, 2);
    EXPECT_TRUE(bystander.got.empty()) << "only the player is hurt";
    // Eight steps have passed, so this reaches step 50 (0.83 s) and the next eight reach step 58
    // (0.97 s), on either side of the 0.9 s at which the sword goes.
    Steps(w, 16 + 26);  // its clip is out at 0.4 s; 0.5 s later it goes
    EXPECT_TRUE(sword);
    Steps(w, 8);
    EXPECT_FALSE(sword);
}

}  // namespace
