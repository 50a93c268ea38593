// The player on the real level data of "Game01", driven as a player would
// drive it: it walks and faces, fires each weapon, is struck as an enemy
// strikes, takes a support item, and the HUD's life bar follows. The
// director sends no monsters, so the life follows from the test's own steps.
#include <algorithm>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "game/GameManager.h"
#include "game/scene_contract.h"
#include "levels/SpawnManager.h"
#include "player/Bullet.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using game::PlayerMovement;
using testing_support::GameRun;

namespace {

std::vector<ObjectId> BulletIds(GameRun& run) {
    std::vector<ObjectId> out;
    for (GameObject* o : run.world().LiveObjects())
        if (o->GetComponent<game::Bullet>()) out.push_back(o->id());
    return out;
}

// The rotations of the bullets that are new since `before`.
std::vector<float> NewBullets(GameRun& run, const std::vector<ObjectId>& before) {
    std::vector<float> out;
    for (GameObject* o : run.world().LiveObjects())
        if (o->GetComponent<game::Bullet>() && std::find(before.begin(), before.end(), o->id()) == before.end())
            out.push_back(o->rotation());
    return out;
}

}  // namespace

TEST(PlayerScenario, WalksFacesFiresIsStruckAndHealsInGame01) {
    GameRun run(7);
    ASSERT_TRUE(run.ok()) << run.problem();
    run.Play();
    // No monsters come: every blow the player takes below is the test's own.
    auto* director = run.FirstWithTag<game::SpawnManager>(game::kTagSpawnManager);
    ASSERT_NE(director, nullptr);
    director->CancelInvoke(game::kCallStartSpawners);
    ASSERT_TRUE(run.world().FindAllWithTag(game::kTagEnemy).empty());
    PlayerMovement* player = run.FirstWithTag<PlayerMovement>(game::kTagPlayer);
    ASSERT_NE(player, nullptr);
    GameObject& body = player->gameObject();

    // Walks up and to the right, facing east (the stick's quotient is 0.75).
    Vec3 start = body.position();
    run.input().SetAxis(game::kAxisHorizontal, 0.6f);
    run.input().SetAxis(game::kAxisVertical, 0.8f);
    run.Seconds(0.5);
    EXPECT_NEAR(body.position().x - start.x, 0.6f * 5 * 0.5f, 0.01f);
    EXPECT_NEAR(body.position().y - start.y, 0.8f * 5 * 0.5f, 0.01f);
    EXPECT_EQ(player->_heading, Vec3(1, 0, 0));
    run.input().SetAxis(game::kAxisHorizontal, 0);
    run.input().SetAxis(game::kAxisVertical, 0);
    run.Steps(1);
    EXPECT_EQ(player->_lastHeading, Vec3(1, 0, 0));

    // Each weapon, standing and facing east.
    struct Case {
        int weapon;
        std::vector<float> rotations;
        const char* hitBox;
    };
    const Case cases[] = {{1, {180}, nullptr},  {2, {}, "MeleeEast"}, {3, {}, "MeleeEast"},
                          {4, {180, 210, 150}, nullptr}, {5, {}, "MeleeEast"}, {6, {180}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        player->GetItem(c.weapon, 10.0f);
        player->ammo = 10;
        std::vector<ObjectId> before = BulletIds(run);
        if (c.weapon == 6) run.world().random().Script({0});  // no spread
        run.input().SetButton(game::kButtonAttack, true);
        run.Steps(1);
        run.input().SetButton(game::kButtonAttack, false);
        EXPECT_EQ(NewBullets(run, before), c.rotations);
        if (c.hitBox) {
            EXPECT_TRUE(body.FindChild(c.hitBox)->activeSelf());
        }
        run.Seconds(1);  // every cooldown and hold is over
    }

    // An enemy strikes twice in one frame from the east, as the damage
    // protocol sends it: the life drops once and the player is pushed west.
    game::GameManager* gm = run.Get<game::GameManager>(game::kNameGameManager);
    ASSERT_NE(gm, nullptr);
    Vec3 before = body.position();
    for (int i = 0; i < 2; ++i) {
        run.world().SendMessage(body, game::kMsgTakeDamage, 10.0f);
        run.world().SendMessage(body, game::kMsgTakeDamageLoc, before + Vec3{1.5f, 0});
    }
    EXPECT_EQ(player->currentLife, 90.0f);
    EXPECT_EQ(gm->playerLife, 90.0f);
    run.Seconds(0.5);
    EXPECT_LT(body.position().x, before.x - 1.0f);
    EXPECT_EQ(run.Get<Text>("LifeText")->text, "90/100");
    EXPECT_EQ(run.Get<Slider>("LifeBar")->value(), 90.0f);

    // A healing item dropped under the player: back to full life, and the notice.
    ASSERT_NE(run.world().FindTemplate("HealItem"), nullptr);
    run.world().Instantiate(run.world().FindTemplate("HealItem"), body.position(), 0.0f);
    run.Steps(2);
    EXPECT_EQ(player->currentLife, 100.0f);
    EXPECT_TRUE(run.Logged("Heal item life:115"));
    EXPECT_EQ(run.Get<Text>("BuffText")->text, "+Life");
    EXPECT_EQ(run.Get<Text>("LifeText")->text, "100/100");
    EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
}
