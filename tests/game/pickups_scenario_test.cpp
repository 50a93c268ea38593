// A first level played from the main menu as a player plays it: walk onto
// the level's first weapon pickup (a pistol with this seed), fetch the
// ammunition that comes for a ranged weapon, shoot the slimes, and start
// level 2 with the weapon, the life and the rounds carried over. The state
// dump then shows the HUD's texts as the player sees them.
#include <cmath>
#include <regex>

#include "economy/Ammo.h"
#include "economy/Items.h"
#include "engine/state_dump.h"
#include "game/GameManager.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"
#include "support/gunner.h"

using namespace engine;
using testing_support::GameRun;

namespace {

constexpr uint64_t kSeed = 2;  // its first weapon pickup is the pistol

template <class T>
GameObject* NearestWith(GameRun& run, const Vec3& from) {
    GameObject* best = nullptr;
    for (GameObject* o : run.world().LiveObjects())
        if (o->GetComponent<T>() && o->activeInHierarchy() &&
            (!best || PlaneDistance(o->position(), from) < PlaneDistance(best->position(), from)))
            best = o;
    return best;
}

// Fetches the weapon, then rounds whenever it has none, and otherwise lines
// up with the nearest slime on a row or a column and fires standing shots.
class Bot {
public:
    explicit Bot(GameRun& run) : run_(run) {}

    void Step(game::PlayerMovement& player) {
        Vec3 p = player.gameObject().position();
        testing_support::Aim aim;
        GameObject* goal = nullptr;
        if (player.hasItem == 0) goal = NearestWith<game::Items>(run_, p);
        else if (player.ammo < 1) goal = NearestWith<game::Ammo>(run_, p);
        if (goal) {
            Vec3 d = Normalized(goal->position() - p);
            aim.h = d.x, aim.v = d.y;
        } else if (GameObject* slime = testing_support::NearestWithTag(run_.world(), "Enemy", p);
                   slime && player.ammo > 0) {
            aim = testing_support::AimAt(player, slime->position());
        }
        trigger_.Apply(run_.input(), aim);
    }

private:
    GameRun& run_;
    testing_support::Trigger trigger_;
};

// The text of the Text widget on the dumped object `name`.
std::string DumpedText(const Json& state, const std::string& name) {
    for (const Json& o : state["objects"])
        if (o["name"] == name && o["components"].contains("Text")) return o["components"]["Text"]["text"];
    return "(no " + name + ")";
}

}  // namespace

TEST(PickupsScenario, TheFirstWeaponPickupAndItsAmmunitionClearLevelOneAndLevelTwoStartsArmed) {
    GameRun run(kSeed);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    GameObject* first = NearestWith<game::Items>(run, {});
    ASSERT_NE(first, nullptr) << "every level starts with a weapon pickup";
    ASSERT_EQ(first->GetComponent<game::Items>()->_itemID, 1) << "this seed's first pickup is the pistol";

    Bot bot(run);
    float life = 0.0f, damage = 0.0f;
    int ammo = 0, weapon = 0;
    for (int i = 0; i < 60 * 120 && run.LineStartingWith("Level increased: 2 ").empty(); ++i) {
        if (auto* p = run.FirstWithTag<game::PlayerMovement>("Player")) {
            bot.Step(*p);
            life = p->currentLife, ammo = p->ammo, weapon = p->hasItem, damage = p->PlayerDamage();
        }
        run.Steps(1);
    }
    ASSERT_FALSE(run.Logged("Player life<0"));
    ASSERT_NE(run.LineStartingWith("Level increased: 2 "), "") << "level 1 was not completed";
    EXPECT_TRUE(run.Logged("Collided:PistolPickup"));
    EXPECT_GE(run.world().audio().Count("slime_dead"), 2);
    EXPECT_GE(run.world().audio().Count("pistol"), 1);

    auto* player = run.FirstWithTag<game::PlayerMovement>("Player");
    auto* gm = run.Get<game::GameManager>("GameManager");
    ASSERT_TRUE(player && gm);
    EXPECT_EQ(weapon, 1);
    EXPECT_EQ(player->hasItem, 1) << "the pistol carried into level 2";
    EXPECT_EQ(player->PlayerDamage(), damage);
    EXPECT_EQ(player->PlayerDamage(), 20.0f);
    EXPECT_EQ(player->currentLife, life);
    EXPECT_EQ(player->ammo, ammo);
    EXPECT_EQ(gm->ammo, ammo);
    EXPECT_EQ(gm->playerLife, life);
    EXPECT_FALSE(gm->itemIsMelee);
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();

    // What --state shows of the HUD on level 2.
    run.Steps(2);
    Json state = DumpWorld(run.world());
    EXPECT_EQ(DumpedText(state, "LevelText"), "2");
    EXPECT_TRUE(std::regex_match(DumpedText(state, "TimeText"), std::regex("\\d\\d:\\d\\d"))) << DumpedText(state, "TimeText");
    EXPECT_NE(DumpedText(state, "TimeText"), "00:00");
    EXPECT_EQ(DumpedText(state, "GoldText"), std::to_string(gm->gold));
    EXPECT_GT(gm->gold, 0) << "the slimes paid";
    EXPECT_EQ(DumpedText(state, "AmmoText"), std::to_string(ammo));
    EXPECT_EQ(DumpedText(state, "LifeText"), FormatFloat(life) + "/100");
}
