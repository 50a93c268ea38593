// The bosses' bars: the texts as a table, and each bar following its own
// boss's events from the first frame to the killing hit.
#include "bosses/BossSteps.h"
#include "engine/ui.h"
#include "support/boss_arena.h"

using namespace engine;
using namespace testing_support;

namespace {

// Each row gives the fraction times 100, rounded to two decimals, with the zero before the point
// dropped: 0.005 becomes 0.50 and then "%.50".
TEST(BossBarTexts, LifeInPercentWithTwoDecimalsAndADigitBeforeThePointOnlyFromOne) {
    struct Case {
        float pct;
        const char* text;
    };
    // Rounding comes before the choice of digits: 0.0099999 is 0.99999 percent, rounds to 1.00 and
    // so gets its leading digit. Negative fractions stay negative, since a killing hit can take
    // life below zero.
    const Case cases[] = {
        {1.0f, "%100.00"},   {0.853f, "%85.30"},  {0.005f, "%.50"},    {-0.06f, "%-6.00"},
        {0.01f, "%1.00"},    {0.0f, "%.00"},      {0.99999f, "%100.00"}, {0.12345f, "%12.35"},
        {-0.005f, "%-.50"},  {-1.25f, "%-125.00"}, {0.0099999f, "%1.00"}, {0.00125f, "%.13"},  // halves round away from zero
    };
    for (const Case& c : cases) EXPECT_EQ(game::boss::LifePercentText(c.pct), c.text) << c.pct;
}

TEST(BossBarTexts, ShieldPointsInTheirShortestFormAndNothingAtZeroOrBelow) {
    struct Case {
        float value;
        const char* text;
    };
    // 1e7 guards against exponent notation in the shortest form, and negative zero must count as
    // zero, not as a value with a sign to print.
    const Case cases[] = {
        {50, "Shield:50"}, {43, "Shield:43"}, {12.5f, "Shield:12.5"}, {0.25f, "Shield:0.25"},
        {1e7f, "Shield:10000000"}, {0, ""}, {-0.0f, ""}, {-7, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(game::boss::ShieldText(c.value), c.text) << c.value;
}

// Both helpers dereference what they find, so a path must name a child of the boss that carries
// the component asked for.
class BossBars : public BossArena {
protected:
    static Image& ImageAt(GameObject* boss, const char* path) { return *boss->FindChild(path)->GetComponent<Image>(); }
    static const std::string& TextAt(GameObject* boss, const char* path) {
        return boss->FindChild(path)->GetComponent<Text>()->text;
    }
};

TEST_F(BossBars, TheSlimesBarShowsFullLifeFromTheStartAndFollowsEveryHit) {
    GameObject* boss = Make("SlimeBoss", {0, 0});
    Steps(w, 1);
    EXPECT_FLOAT_EQ(ImageAt(boss, "Bar/Fill").fillAmount(), 1.0f);
    EXPECT_EQ(TextAt(boss, "Bar/Text"), "%100.00");
    // 100 − 14.7 leaves 85.3, a fraction of 0.853. The bar is read without a step in between, so
    // it has to change during the message itself.
    w.SendMessage(*boss, "TakeDamage", 14.7f);
    EXPECT_FLOAT_EQ(ImageAt(boss, "Bar/Fill").fillAmount(), 0.853f);
    EXPECT_EQ(TextAt(boss, "Bar/Text"), "%85.30");
    // The reads below must stay in this same frame: the next step removes a fallen boss together
    // with its bar. The fill stops at 0 while the text shows the unclamped fraction.
    w.SendMessage(*boss, "TakeDamage", 91.3f);  // −6 of 100
    EXPECT_FLOAT_EQ(ImageAt(boss, "Bar/Fill").fillAmount(), 0.0f) << "empty, not negative";
    EXPECT_EQ(TextAt(boss, "Bar/Text"), "%-6.00");
    EXPECT_FLOAT_EQ(ImageAt(boss, "Bar").fillAmount(), 1.0f) << "the background stays";
}

TEST_F(BossBars, TheWizardsBarShowsLifeAndTheShieldWithItsPoints) {
    GameObject* boss = Make("Wizard", {0, 0});
    auto& wizard = *boss->GetComponent<game::PenguinWizardAI>();
    // Leftover values are planted before the first step, so the checks for an empty shield pass
    // only if the bar really writes its starting state.
    ImageAt(boss, "Bar/ShieldFill").SetFill(0.7f);
    boss->FindChild("Bar/ShieldText")->GetComponent<Text>()->text = "stale";
    Steps(w, 1);
    EXPECT_FLOAT_EQ(ImageAt(boss, "Bar/Fill").fillAmount(), 1.0f);
    EXPECT_EQ(TextAt(boss, "Bar/Text"), "%100.00");
    EXPECT_FLOAT_EQ(ImageAt(boss, "Bar/ShieldFill").fillAmount(), 0.0f) << "no shield from the start";
    EXPECT_EQ(TextAt(boss, "Bar/ShieldText"), "");

    // The shield's fill is its points over 100, so 50 points fill half of it and the 20 left after
    // the first hit fill a fifth.
    wizard.FrostShield();
    EXPECT_FLOAT_EQ(ImageAt(boss, "Bar/ShieldFill").fillAmount(), 0.5f);
    EXPECT_EQ(TextAt(boss, "Bar/ShieldText"), "Shield:50");
    wizard.TakeDamage(30);
    EXPECT_FLOAT_EQ(ImageAt(boss, "Bar/ShieldFill").fillAmount(), 0.2f);
    EXPECT_EQ(TextAt(boss, "Bar/ShieldText"), "Shield:20");
    EXPECT_EQ(TextAt(boss, "Bar/Text"), "%100.00");
    // 20 − 30 leaves −10 shield points; those 10 come off life, 100 − 10 = 90, so both parts of
    // the bar change with one hit.
    wizard.TakeDamage(30);  // breaks it: 10 reach life
    EXPECT_FLOAT_EQ(ImageAt(boss, "Bar/ShieldFill").fillAmount(), 0.0f);
    EXPECT_EQ(TextAt(boss, "Bar/ShieldText"), "") << "-10 points show nothing";
    EXPECT_FLOAT_EQ(ImageAt(boss, "Bar/Fill").fillAmount(), 0.9f);
    EXPECT_EQ(TextAt(boss, "Bar/Text"), "%90.00");
}

// Each row leaves out exactly one reference, so the problem reported can only be about that field.
TEST_F(BossBars, LevelDataMustGiveEachBarItsImagesAndTexts) {
    struct Case {
        const char* bar;
        const char* missing;
    };
    const Case cases[] = {
        {R"({"type": "BossHealthbar", "_hpText": "."})", "BossHealthbar._foreground"},
        {R"({"type": "BossHealthbar", "_foreground": "."})", "BossHealthbar._hpText"},
        {R"({"type": "Boss2Healthbar", "_foreground": ".", "_hpText": ".", "_shieldText": "."})", "Boss2Healthbar._shieldground"},
        {R"({"type": "Boss2Healthbar", "_foreground": ".", "_shieldground": ".", "_hpText": "."})", "Boss2Healthbar._shieldText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        World other;
        DataFiles f;
        // The object gets an Image and a Text of its own, which gives the "." references both
        // kinds of component to find.
        f.templates = {std::string(R"({"templates": [{"name": "Bar", "components": [{"type": "Image"}, {"type": "Text"}, )") +
                       c.bar + "]}]}"};
        std::string problem = Load(other, f);
        // Only the class and field name are searched for, which leaves the rest of the message
        // free to change.
        EXPECT_NE(problem.find(c.missing), std::string::npos) << problem;
    }
}

}  // namespace
