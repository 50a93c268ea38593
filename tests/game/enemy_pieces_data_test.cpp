// The attack pieces as the game's level data makes them, in the level scene
// with the real player: each hurts the player by its amount and goes as its
// data says, and the shots fly past monsters to reach the player.
#include "enemies/EnemyAI.h"
#include "game/arena_rules.h"
#include "player/PlayerMovement.h"
#include "support/game_run.h"

using namespace engine;
using testing_support::GameRun;

namespace {

struct PieceCase {
    const char* piece;
    Vec3 offset;          // from the player
    Vec3 heading;         // for the shots: where they fly; the rest stand
    float damage;         // the life the player loses
    const char* line;     // the log line of the touch, or null
    double gone;          // seconds after which it is gone (a shot: at the touch)
};

TEST(EnemyPiecesData, EachPieceHurtsTheRealPlayerAndGoesAsItsDataSays) {
    const PieceCase cases[] = {
        {"PlantyShot", {-4, 0}, {1, 0}, 5, nullptr, 0},
        {"WormShot", {0, 3}, {0, -1}, 10, nullptr, 0},
        {"BossShot", {4, 0}, {-1, 0}, 5, nullptr, 0},
        {"Crack", {0, 0}, {}, 10, "crack collide!", 0.8 + 0.05},
        {"Impale", {0, 0}, {}, 15, "Impale", 5.3 + 0.05},
        {"SpiralFlame", {0, -0.6f}, {}, 10, nullptr, 2.75 + 0.05},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.piece);
        GameRun run(3);
        ASSERT_TRUE(run.ok()) << run.problem();
        run.Play();
        auto* player = run.FirstWithTag<game::PlayerMovement>("Player");
        ASSERT_NE(player, nullptr);
        Vec3 at = player->gameObject().position() + c.offset;
        bool shot = c.heading != Vec3();
        // A slime stands in the way of the shots, out of its reach of the
        // player: they fly past it.
        Ref<game::EnemyAI> slime;
        if (shot) {
            Vec3 between = player->gameObject().position() + c.offset * 0.5f;
            slime = run.world().Instantiate(run.world().FindTemplate("Slime"), between, 0.0f)->GetComponent<game::EnemyAI>();
            slime->_speed = 0.0f;
        }
        // Shots are turned as their makers turn them: enemyBullet by its
        // left, EnemyBulletv2 by its right.
        Vec3 axis = std::string(c.piece) == "BossShot" ? c.heading : -c.heading;
        ObjectRef piece(run.world().Instantiate(run.world().FindTemplate(c.piece), at, game::rules::AimDegrees(axis)));
        float life = player->currentLife;
        run.Seconds(0.5);
        EXPECT_FLOAT_EQ(player->currentLife, life - c.damage);
        if (shot) {
            EXPECT_FLOAT_EQ(slime->life, 50.0f) << "the shot touched no monster";
        }
        if (c.line) {
            EXPECT_EQ(run.Count(c.line), 1);
        }
        if (shot) {
            EXPECT_FALSE(piece) << "a shot is gone at the hit";
        } else {
            EXPECT_TRUE(piece) << "it stays after the hit";
            run.Seconds(c.gone - 0.5 - 0.1);
            EXPECT_TRUE(piece);
            run.Seconds(0.1);
            EXPECT_FALSE(piece);
        }
        EXPECT_TRUE(run.log().errors().empty()) << run.log().errors().front();
    }
}

}  // namespace
