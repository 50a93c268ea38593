// What happens to the player from outside: damage with its knockback and
// short invincibility, the support items and the speed boost, the life bar
// and the buff notice.
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/player_fixture.h"
#include "game/game_classes.h"
#include "game/scene_contract.h"
#include "player/HealthbarPlayer.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// An enemy strike by the damage protocol: the amount, then the attacker's place.
void Strike(PlayerArena& a, float amount, Vec3 from) {
    // The order matters: it is the location that opens the invincibility, so the amount has to
    // arrive first to count. A strike sent the other way round would shield the player from its
    // own damage.
    a.world.SendMessage(a.playerObject(), game::kMsgTakeDamage, amount);
    a.world.SendMessage(a.playerObject(), game::kMsgTakeDamageLoc, from);
}

// LifeText is a child of the life bar in the HUD template and is active from the start, so the
// lookup by name finds it without a null check.
Text& LifeText(PlayerArena& a) { return *a.world.Find("LifeText")->GetComponent<Text>(); }

}  // namespace

// The first strike takes 100 to 90 and its location opens the invincibility, so the second amount
// costs nothing although its sound still plays. No step runs between the messages, so the run
// state's copy of the life has to follow within the message itself.
TEST(PlayerDamage, TwoStrikesInOneFrameCostLifeOnceAndSoundTwice) {
    PlayerArena a;
    Vec3 p = a.playerObject().position();
    Strike(a, 10, p + Vec3{2, 0});
    Strike(a, 10, p + Vec3{0, 2});
    game::PlayerMovement& player = a.player();
    EXPECT_EQ(player.currentLife, 90.0f);
    EXPECT_EQ(a.run().playerLife, 90.0f) << "the carried life follows";
    EXPECT_EQ(a.world.audio().Count("player_hit"), 2);
    EXPECT_TRUE(player.isInvincible);

    // Nine steps at 60 per second are 0.15 s, the length of the knockback. The invincibility and
    // the damage flag have both cleared by then.
    a.Steps(9);  // 0.15 s: every knockback has ended
    EXPECT_FALSE(player.isInvincible);
    EXPECT_FALSE(player.damageTaken);
    Strike(a, 10, p);
    EXPECT_EQ(player.currentLife, 80.0f) << "vulnerable again";
}

// Three amounts of 5 take 100 to 85, each one counting in full, because no location follows to
// open the invincibility.
TEST(PlayerDamage, DamageWithoutALocationNeverOpensTheInvincibility) {
    PlayerArena a;
    for (int i = 0; i < 3; ++i) a.world.SendMessage(a.playerObject(), game::kMsgTakeDamage, 5.0f);
    EXPECT_EQ(a.player().currentLife, 85.0f);
    EXPECT_FALSE(a.player().isInvincible);
}

// The source lies at (3, 4), so the unit direction away from it is (-0.6, -0.8). Times 1.5 units
// this gives the expected (-0.9, -1.2), with 0.1 left for the granularity of the steps.
TEST(PlayerDamage, TheKnockbackPushesAwayFromTheSourceThenStops) {
    PlayerArena a;
    GameObject& o = a.playerObject();
    Vec3 start = o.position();
    Strike(a, 10, start + Vec3{3, 4});  // from the north-east, 5 away
    a.Steps(9);
    Vec3 pushed = o.position() - start;
    // An impulse of 10 on a mass of 1 for 0.15 s: 1.5 units, straight away.
    EXPECT_NEAR(pushed.x, -0.9f, 0.1f);
    EXPECT_NEAR(pushed.y, -1.2f, 0.1f);
    EXPECT_EQ(a.player().body->velocity().x, 0.0f);
    EXPECT_EQ(a.player().body->velocity().y, 0.0f);
    // A zero velocity alone would not show that nothing else moves the player, so the place is
    // compared exactly after ten more steps.
    Vec3 stopped = o.position();
    a.Steps(10);
    EXPECT_EQ(o.position(), stopped);
}

// A source at the player's own place gives no direction to push in. The direction stays zero,
// which also avoids dividing by a zero length, yet the invincibility and the blinking run as for
// other hits.
TEST(PlayerDamage, AHitAtThePlayersOwnPlaceBlinksWithoutAPush) {
    PlayerArena a;
    GameObject& o = a.playerObject();
    Vec3 start = o.position();
    Strike(a, 10, start);
    EXPECT_EQ(a.player().damageDir, Vec3());
    EXPECT_TRUE(a.player().isInvincible);
    a.Steps(4);
    EXPECT_EQ(o.position(), start);
    // The tint follows the triangle wave of the game time: white to red over a second.
    Color tint = o.GetComponent<Sprite>()->color;
    // The expected colour is 1 - t only on the first slope of the wave, so the test must stay
    // within the first second of game time. It also reads the tint after four steps, before the
    // knockback ends at nine.
    float t = static_cast<float>(a.world.time());
    EXPECT_TRUE(a.player().damageTaken);
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    EXPECT_FLOAT_EQ(tint.g, 1.0f - t);
    EXPECT_FLOAT_EQ(tint.b, 1.0f - t);
    a.Steps(5);
    EXPECT_EQ(o.GetComponent<Sprite>()->color, Color::White()) << "white again when the knockback ends";
}

// The life goes from 5 to -5 to -15: the second amount still counts because no location came with
// the first. The player object stays usable until a frame runs, and only then is it removed.
TEST(PlayerDamage, ALifeBelowZeroFallsFurtherUntilTheFrameEnds) {
    PlayerArena a("", R"("playerLife": 5)");
    a.world.SendMessage(a.playerObject(), game::kMsgTakeDamage, 10.0f);
    a.world.SendMessage(a.playerObject(), game::kMsgTakeDamage, 10.0f);
    EXPECT_EQ(a.player().currentLife, -15.0f);
    a.Steps(1);
    EXPECT_FALSE(a.world.FindWithTag(game::kTagPlayer));
}

TEST(PlayerPickups, HealingIsCappedAtAHundred) {
    struct Case {
        float life, heal;
        const char* logged;
        float after;
        const char* bar;
    };
    // The first case passes the cap, 85 + 30 = 115, so the log and the stored life differ. The
    // second stays below it, 40 + 32.5 = 72.5, and also checks that the fraction survives.
    const Case cases[] = {{85, 30, "Heal item life:115", 100, "100/100"}, {40, 32.5f, "Heal item life:72.5", 72.5f, "72.5/100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        PlayerArena a("", "\"playerLife\": " + std::to_string(c.life));
        // The reference turns false once the item is destroyed, where a plain pointer would
        // dangle. The item lies on the player, so the next step brings the contact.
        ObjectRef item(&a.Item(1, c.heal, 0, 0, a.playerObject().position()));
        a.Steps(1);
        EXPECT_TRUE(a.log().Contains("Heal item"));
        EXPECT_TRUE(a.log().Contains(c.logged)) << "the life before the cap";
        EXPECT_EQ(a.player().currentLife, c.after);
        EXPECT_EQ(a.run().playerLife, c.after);
        EXPECT_FALSE(item) << "taken";
        EXPECT_EQ(a.world.Find("BuffText")->GetComponent<Text>()->text, "+Life");
        // The pickup happens inside the previous step, so the bar gets one more frame to show the
        // new life.
        a.Steps(1);
        EXPECT_EQ(LifeText(a).text, c.bar);
    }
}

// The first boost would end 300 steps after its pickup, and the second item is taken 181 steps
// after the first. The checks then run 150, 299 and 300 steps past the second pickup: the first is
// beyond the old end, the last is exactly the new one.
TEST(PlayerPickups, ASecondBoostStartsOverFromTheBaseSpeed) {
    PlayerArena a;
    game::PlayerMovement& p = a.player();
    a.Item(2, 0, 2.0f, 5.0f, a.playerObject().position());
    a.Steps(1);
    EXPECT_EQ(p._speed, 10.0f);
    EXPECT_TRUE(p.speedBoosted);
    EXPECT_EQ(a.world.Find("BuffText")->GetComponent<Text>()->text, "Speed Boost");

    a.Steps(180);  // 3 s later a second item, factor 1.5
    a.Item(2, 0, 1.5f, 5.0f, a.playerObject().position());
    a.Steps(1);
    EXPECT_EQ(p._speed, 7.5f) << "5 x 1.5, not 10 x 1.5";
    a.Steps(150);  // past the first boost's end
    EXPECT_EQ(p._speed, 7.5f) << "the first boost's end does not cut the second short";
    a.Steps(149);
    EXPECT_EQ(p._speed, 7.5f);
    a.Steps(1);  // 5 s after the second
    EXPECT_EQ(p._speed, 5.0f);
    EXPECT_FALSE(p.speedBoosted);
}

// Starting from 6 tells the two rules apart: the boost multiplies the current base, 6 x 2 = 12,
// while its end sets 5 whatever the base was.
TEST(PlayerPickups, ABoostAlwaysEndsAtSpeedFive) {
    PlayerArena a(R"("_speed": 6)");
    a.Item(2, 0, 2.0f, 1.0f, a.playerObject().position());
    a.Steps(1);
    EXPECT_EQ(a.player()._speed, 12.0f);
    a.Steps(60);
    EXPECT_EQ(a.player()._speed, 5.0f);
}

TEST(PlayerPickups, AnItemOfAnotherKindStaysWhereItLies) {
    PlayerArena a("", R"("playerLife": 50)");
    // The item carries a heal value, a factor and a duration, so applying it by mistake would show
    // in the life or the speed.
    ObjectRef item(&a.Item(3, 30, 2, 5, a.playerObject().position()));
    a.Steps(5);
    EXPECT_TRUE(item);
    EXPECT_EQ(a.player().currentLife, 50.0f);
    EXPECT_EQ(a.player()._speed, 5.0f);
    EXPECT_FALSE(a.world.Find("BuffText")) << "no notice";
}

TEST(PlayerHud, TheBuffNoticeShowsForTheLengthOfItsClip) {
    PlayerArena a;
    a.Item(1, 10, 0, 0, a.playerObject().position());
    a.Steps(1);
    // The lookup by name does not find an inactive object, which is how the test above sees that
    // no notice appeared. The reference is therefore taken while the notice shows, to check it
    // after it hides.
    ObjectRef notice(a.world.Find("BuffText"));
    ASSERT_TRUE(notice);
    a.Steps(89);  // the clip is 1.5 s long
    EXPECT_TRUE(notice->activeSelf());
    a.Steps(1);
    EXPECT_FALSE(notice->activeSelf());
}

TEST(PlayerHud, TheLifeBarShowsTheCarriedLife) {
    PlayerArena a;
    EXPECT_EQ(LifeText(a).text, "100/100");
    a.world.SendMessage(a.playerObject(), game::kMsgTakeDamage, 27.5f);
    a.Steps(1);
    EXPECT_EQ(LifeText(a).text, "72.5/100");
    EXPECT_EQ(a.world.Find("LifeBar")->GetComponent<Slider>()->value(), 72.5f);

    struct Case {
        float life;
        const char* text;
    };
    // The text carries float precision without trailing zeros and never switches to an exponent,
    // even for 1e-7. The function is called directly, since a player with no life left would be
    // removed.
    const Case cases[] = {{100, "100/100"}, {72.5f, "72.5/100"}, {0, "0/100"}, {-5, "-5/100"},
                          {1.0f / 3.0f, "0.33333334/100"}, {1e-7f, "0.0000001/100"}};
    for (const Case& c : cases) EXPECT_EQ(game::HealthbarPlayer::LifeText(c.life), c.text);
}

// This world has a life bar but no GameManager, so it is built by hand instead of through
// PlayerArena. The slider starts at 40 and the text at a dash, values that any update would
// visibly replace.
TEST(PlayerHud, WithoutARunStateTheLifeBarKeepsItsText) {
    World w;
    game::RegisterGameClasses();
    DataFiles f;
    f.project = R"({"scenes": ["Hud"], "layers": ["Default"]})";
    f.templates = {R"({"templates": [{"name": "Bar", "components": [
        {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 40},
        {"type": "HealthbarPlayer", "healthText": "Text"}], "children": [
        {"name": "Text", "components": [{"type": "Text", "text": "-"}]}]}]})"};
    f.scenes = {{"Hud", R"({"objects": [{"instance": "Bar"}]})"}};
    ASSERT_EQ(Load(w, f), "");
    w.LoadScene("Hud");
    Steps(w, 3);
    EXPECT_EQ(w.Find("Text")->GetComponent<Text>()->text, "-");
    EXPECT_EQ(w.Find("Bar")->GetComponent<Slider>()->value(), 40.0f);
    EXPECT_TRUE(w.log().errors().empty());
}
