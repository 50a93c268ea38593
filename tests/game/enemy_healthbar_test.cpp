// The one health bar behaviour that every kind's bar name registers: a bar
// follows only the kind it was registered with, one with no such monster
// above it never changes, and level data must give it its image. (Each
// kind's bar following its monster is in enemy_kinds_test.cpp.)
#include "enemies/EnemyAI.h"
#include "enemies/EnemyHealthbar.h"
#include "engine/ui.h"
#include "game/game_classes.h"
#include "support/world_fixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// A monster of another kind, with only what a bar needs.
class Mole : public Behaviour {
public:
    static void Describe(ClassBuilder<Mole>& c) { c.Name("TestMole"); }
    game::HealthEvent OnHealtPctChanged;
};

using MoleBar = game::EnemyHealthbar<Mole, "TestMoleHealthbar">;

const char* kTemplates = R"({"templates": [
  {"name": "Slime", "tag": "Enemy",
   "components": [{"type": "Body"}, {"type": "SoundSource"},
                  {"type": "EnemyAI", "attackPos": ".", "buffs": ["Buff", "Buff"]}],
   "children": [
     {"name": "SlimeBar", "components": [{"type": "Image"}, {"type": "EnemyHealthbar", "_foreground": "SlimeBar"}]},
     {"name": "MoleBar", "components": [{"type": "Image"}, {"type": "TestMoleHealthbar", "_foreground": "MoleBar"}]}]},
  {"name": "Mole", "components": [{"type": "TestMole"}],
   "children": [
     {"name": "MoleBar", "components": [{"type": "Image"}, {"type": "TestMoleHealthbar", "_foreground": "MoleBar"}]},
     {"name": "SlimeBar", "components": [{"type": "Image"}, {"type": "EnemyHealthbar", "_foreground": "SlimeBar"}]}]},
  {"name": "LoneBar", "components": [{"type": "Image"}, {"type": "EnemyHealthbar", "_foreground": "."}]},
  {"name": "Buff"}
]})";

class Bars : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameClasses();
        ClassRegistry::Register<Mole>();
        ClassRegistry::Register<MoleBar>();  // one more bar name: one line
        DataFiles f;
        f.templates = {kTemplates};
        ASSERT_EQ(Load(w, f), "");
    }
    static float Fill(GameObject* monster, const char* bar) {
        return monster->FindChild(bar)->GetComponent<Image>()->fillAmount();
    }
    World w;
};

TEST_F(Bars, EachBarFollowsOnlyTheKindItWasRegisteredWith) {
    GameObject* slime = w.Instantiate(w.FindTemplate("Slime"));
    GameObject* mole = w.Instantiate(w.FindTemplate("Mole"));
    Steps(w, 1);
    slime->GetComponent<game::EnemyAI>()->TakeDamage(10);
    mole->GetComponent<Mole>()->OnHealtPctChanged.Raise(0.25f);
    EXPECT_FLOAT_EQ(Fill(slime, "SlimeBar"), 0.8f);
    EXPECT_FLOAT_EQ(Fill(slime, "MoleBar"), 1.0f) << "no mole above it";
    EXPECT_FLOAT_EQ(Fill(mole, "MoleBar"), 0.25f);
    EXPECT_FLOAT_EQ(Fill(mole, "SlimeBar"), 1.0f) << "no slime above it";
    EXPECT_EQ(ClassRegistry::Find("TestMoleHealthbar"), &ClassOf<MoleBar>());
}

TEST_F(Bars, ABarWithNoMonsterAboveItNeverChanges) {
    GameObject* bar = w.Instantiate(w.FindTemplate("LoneBar"));
    GameObject* slime = w.Instantiate(w.FindTemplate("Slime"));
    Steps(w, 1);
    slime->GetComponent<game::EnemyAI>()->TakeDamage(20);
    EXPECT_FLOAT_EQ(bar->GetComponent<Image>()->fillAmount(), 1.0f);
    EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(Bars, LevelDataMustGiveTheBarItsImage) {
    for (const char* name : {"EnemyHealthbar", "TestMoleHealthbar"}) {
        World other;
        DataFiles f;
        f.templates = {std::string(R"({"templates": [{"name": "Bar", "components": [{"type": ")") + name + "\"}]}]}"};
        EXPECT_NE(Load(other, f).find(std::string(name) + "._foreground"), std::string::npos) << name;
    }
}

}  // namespace
