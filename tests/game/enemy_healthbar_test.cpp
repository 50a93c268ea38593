// The bar over a slime: it subscribes when created and its fill follows
// the slime's health fraction, clamped by the image.
#include "enemies/EnemyAI.h"
#include "enemies/EnemyHealthbar.h"
#include "engine/ui.h"
#include "game/game_classes.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// A slime whose bar is a child (background) with the coloured fill below
// it, as the game's slime carries it; and a bar standing alone.
const char* kTemplates = R"({"templates": [
  {"name": "Slime", "tag": "Enemy",
   "components": [{"type": "Body"}, {"type": "SoundSource"},
                  {"type": "EnemyAI", "attackPos": ".", "buffs": ["Buff", "Buff"]}],
   "children": [
     {"name": "Bar", "components": [{"type": "Image", "worldSpace": true}, {"type": "EnemyHealthbar", "_foreground": "Bar/Fill"}],
      "children": [{"name": "Fill", "components": [{"type": "Image", "worldSpace": true}]}]}]},
  {"name": "LoneBar", "components": [{"type": "Image"}, {"type": "EnemyHealthbar", "_foreground": "."}]},
  {"name": "Buff"}
]})";

class SlimeBar : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameClasses();
        DataFiles f;
        f.templates = {kTemplates};
        ASSERT_EQ(Load(w, f), "");
    }
    World w;
};

TEST_F(SlimeBar, FillFollowsTheHealthFractionClampedToEmpty) {
    struct Case {
        std::vector<int> blows;
        std::vector<float> fills;  // after each blow
    };
    const Case cases[] = {
        {{10, 15}, {0.8f, 0.5f}},
        {{55}, {0.0f}},  // life −5 of 50: −0.1 shows an empty bar
        {{}, {}},
    };
    for (const Case& c : cases) {
        GameObject* slime = w.Instantiate(w.FindTemplate("Slime"));
        Image& fill = *slime->FindChild("Bar/Fill")->GetComponent<Image>();
        Steps(w, 1);
        EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f) << "a fresh slime shows a full bar";
        auto& enemy = *slime->GetComponent<game::EnemyAI>();
        for (size_t i = 0; i < c.blows.size(); ++i) {
            enemy.TakeDamage(c.blows[i]);
            EXPECT_FLOAT_EQ(fill.fillAmount(), c.fills[i]) << "after blow " << i;
        }
        EXPECT_FLOAT_EQ(slime->FindChild("Bar")->GetComponent<Image>()->fillAmount(), 1.0f) << "the background stays";
        w.Destroy(*slime);
        Steps(w, 1);
    }
}

TEST_F(SlimeBar, ABarWithNoSlimeAboveItNeverChanges) {
    GameObject* bar = w.Instantiate(w.FindTemplate("LoneBar"));
    GameObject* slime = w.Instantiate(w.FindTemplate("Slime"));
    Steps(w, 1);
    slime->GetComponent<game::EnemyAI>()->TakeDamage(20);
    EXPECT_FLOAT_EQ(bar->GetComponent<Image>()->fillAmount(), 1.0f);
    EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(SlimeBar, LevelDataMustGiveTheBarItsImage) {
    World other;
    DataFiles f;
    f.templates = {R"({"templates": [{"name": "Bar", "components": [{"type": "EnemyHealthbar"}]}]})"};
    EXPECT_NE(Load(other, f).find("EnemyHealthbar._foreground"), std::string::npos);
}

}  // namespace
