// The player's weapons: each weapon's pattern (offsets, rotations, rounds,
// muzzle flash, hold, cooldown), the ammunition limits, the facing that an
// attack uses, melee hit boxes, the rifle and the bullet.
#include <cmath>
#include <optional>
#include <set>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/random.h"
#include "game/player_fixture.h"
#include "game/scene_contract.h"
#include "player/Bullet.h"

using namespace engine;
using namespace testing_support;

namespace {

// These members go to the run state, not to the player, so the weapon, damage and ammunition reach
// the player through the same handover as in play.
std::string Weapon(int id, int ammo, float damage = 10.0f) {
    return "\"hasItemID\": " + std::to_string(id) + ", \"playerDamage\": " + std::to_string(damage) +
           ", \"ammo\": " + std::to_string(ammo);
}

// Faces `facing` (none: no stick input yet) and stands.
void Face(PlayerArena& a, Vec3 facing) {
    // Two steps are needed because the last heading trails by one frame: the first turns the
    // player, and the second, with the stick released, stores that heading and leaves the player
    // standing. A zero facing returns early and keeps the state of a player that has never turned.
    if (facing == Vec3()) return;
    a.Stick(facing.x, facing.y);
    a.Steps(1);
    a.Stick(0, 0);
    a.Steps(1);
}

// One attack: a tap of "Attack", or for the rifle a hold for one step.
void Attack(PlayerArena& a, int weapon, std::optional<Vec3> runningTo = {}) {
    // The stick is set before the press so that both are seen in the same frame, which makes it a
    // running attack. Without a value the player attacks standing.
    if (runningTo) a.Stick(runningTo->x, runningTo->y);
    if (weapon == 6) {
        a.Hold(game::kButtonAttack, true);
        a.Steps(1);
        a.Hold(game::kButtonAttack, false);
    } else {
        a.TapAttack();
    }
    // Letting go takes effect only in the next step, so the caller can examine the result of the
    // attack frame first.
    a.Stick(0, 0);
}

// The offset is measured from the player. Rotations are in degrees, counterclockwise from west: 0
// flies west, 90 south, 180 east and 270 north.
struct Shot {
    Vec3 offset;
    float rotation;
};

// The shots are listed in the order in which the bullets are created, since the test compares them
// by index.
struct PatternCase {
    const char* name;
    int weapon;
    Vec3 facing;                 // the last facing before the attack
    std::optional<Vec3> running; // the stick during the attack
    std::vector<Shot> shots;
    int rounds;
    const char* muzzle;          // the flash shown, or null
    bool attacking;              // "isAttacking" after the attack
    int holdSteps;               // steps until the player moves again (0: never held)
    const char* sound;
};

}  // namespace

// The table sets running against standing for the pistol. Only the running shot shows a flash, and
// only the standing one sets "isAttacking". With no facing yet, the pistol falls back to south but
// the shotgun and the rifle to north.
TEST(PlayerWeapons, EachWeaponFiresItsPattern) {
    const Vec3 W{-1, 0}, E{1, 0}, N{0, 1}, S{0, -1}, none{};
    // West, east and south repeat the positions of the muzzle children in the player's template,
    // so both places must change together. North has no such child. The rifle's south offset
    // differs and is written out in its row.
    const Vec3 west{-1.2f, -0.55f}, east{1.2f, -0.55f}, north{0, 0.8f}, south{0.02f, -1};
    const PatternCase cases[] = {
        {"pistol running west", 1, W, W, {{west, 0}}, 1, "MuzzleWest", false, 0, "pistol"},
        {"pistol running east", 1, E, E, {{east, 180}}, 1, "MuzzleEast", false, 0, "pistol"},
        {"pistol running north: no flash", 1, N, N, {{north, 270}}, 1, nullptr, false, 0, "pistol"},
        {"pistol running south", 1, S, S, {{south, 90}}, 1, "MuzzleSouth", false, 0, "pistol"},
        {"pistol standing west", 1, W, {}, {{west, 0}}, 1, nullptr, true, 0, "pistol"},
        {"pistol standing north", 1, N, {}, {{north, 270}}, 1, nullptr, true, 0, "pistol"},
        {"pistol standing, no facing yet: south", 1, none, {}, {{south, 90}}, 1, nullptr, true, 0, "pistol"},
        {"shotgun west", 4, W, {}, {{west, 0}, {west, 30}, {west, -30}}, 3, nullptr, true, 18, "shotgun"},
        {"shotgun east", 4, E, {}, {{east, 180}, {east, 210}, {east, 150}}, 3, nullptr, true, 18, "shotgun"},
        {"shotgun north", 4, N, {}, {{north, 270}, {north, 300}, {north, 240}}, 3, nullptr, true, 18, "shotgun"},
        {"shotgun south", 4, S, {}, {{south, 90}, {south, 60}, {south, 120}}, 3, nullptr, true, 18, "shotgun"},
        {"shotgun, no facing yet: north", 4, none, {}, {{north, 270}, {north, 300}, {north, 240}}, 3, nullptr, true, 18,
         "shotgun"},
        {"rifle west", 6, W, {}, {{west, 0}}, 1, nullptr, true, 11, nullptr},
        {"rifle east", 6, E, {}, {{east, 180}}, 1, nullptr, true, 11, nullptr},
        {"rifle south", 6, S, {}, {{{-0.03f, -1}, 90}}, 1, nullptr, true, 11, nullptr},
        {"rifle, no facing yet: north", 6, none, {}, {{north, 270}}, 1, nullptr, true, 11, nullptr},
        {"melee: no bullet", 2, E, {}, {}, 0, nullptr, true, 30, "melee"},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerArena a("", Weapon(c.weapon, 10));
        game::PlayerMovement& p = a.player();
        Face(a, c.facing);
        // The script replaces the next random draw, so it has to be in place before the attack.
        // Without it the rifle's rotation could not be compared exactly.
        a.world.random().Script({0});  // a rifle spread of 0
        Attack(a, c.weapon, c.running);

        std::vector<GameObject*> bullets = a.Bullets();
        ASSERT_EQ(bullets.size(), c.shots.size());
        // The place is read after the attack step because a running player moves during it. The
        // bullets have not flown yet: at speed 8 a single step would shift them by 0.13, far more
        // than the tolerance of 1e-4.
        Vec3 at = a.playerObject().position();
        for (size_t i = 0; i < bullets.size(); ++i) {
            Vec3 offset = bullets[i]->position() - at;
            EXPECT_NEAR(offset.x, c.shots[i].offset.x, 1e-4) << "bullet " << i;
            EXPECT_NEAR(offset.y, c.shots[i].offset.y, 1e-4) << "bullet " << i;
            EXPECT_EQ(bullets[i]->rotation(), c.shots[i].rotation) << "bullet " << i;
        }
        EXPECT_EQ(p.ammo, 10 - c.rounds);
        EXPECT_EQ(a.run().ammo, p.ammo) << "the carried ammunition follows every shot";
        for (const char* flash : {"MuzzleWest", "MuzzleEast", "MuzzleSouth"})
            EXPECT_EQ(a.Child(flash)->activeSelf(), c.muzzle && std::string(c.muzzle) == flash) << flash;
        EXPECT_EQ(p.anim->GetBool("isAttacking"), c.attacking);
        for (const char* clip : {"pistol", "shotgun", "melee"})
            EXPECT_EQ(a.world.audio().Count(clip), c.sound && std::string(c.sound) == clip ? 1 : 0) << clip;

        // The hold: the player stands until the shot or strike routine lets go.
        int held = 0;
        // The count begins after the attack's own step, so 18 more steps are 0.3 s and 30 are 0.5
        // s. The bound of 100 lets a hold that never ends fail the comparison instead of hanging
        // the test.
        while (!p._canMove && held < 100) {
            a.Steps(1);
            ++held;
        }
        EXPECT_EQ(held, c.holdSteps);
        // The pistol does not hold the player, so its loop above ends at once while the flash may
        // still show. These steps give its routine time to finish.
        a.Steps(20);  // past every shot routine
        EXPECT_FALSE(p.anim->GetBool("isAttacking"));
        for (const char* flash : {"MuzzleWest", "MuzzleEast", "MuzzleSouth"})
            EXPECT_FALSE(a.Child(flash)->activeSelf()) << flash << " hidden by the shot routine";
    }
}

// The sound is counted rather than the bullets because melee fires none. Each pair of rows
// brackets a strict limit: at exactly 18 steps, or 0.3 s, the pistol is still blocked, and at 19
// it fires.
TEST(PlayerWeapons, TheNextAttackWaitsForTheCooldown) {
    struct Case {
        const char* name;
        int weapon;
        int steps;  // from one attack to the next
        bool fires;
    };
    const Case cases[] = {
        {"pistol after 0.3 s: not yet", 1, 18, false},  {"pistol one step later", 1, 19, true},
        {"shotgun after 0.75 s: not yet", 4, 45, false}, {"shotgun one step later", 4, 46, true},
        {"melee after 0.5 s: not yet", 3, 30, false},    {"melee one step later", 3, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerArena a("", Weapon(c.weapon, 20));
        Face(a, {1, 0});
        Attack(a, c.weapon);
        // The second attack takes a step of its own, so one less is run here. With 18 in the
        // table, the second press is seen exactly 18 steps after the first.
        a.Steps(c.steps - 1);
        Attack(a, c.weapon);
        const char* sound = c.weapon == 1 ? "pistol" : (c.weapon == 4 ? "shotgun" : "melee");
        EXPECT_EQ(a.world.audio().Count(sound), c.fires ? 2 : 1);
    }

    // Holding the rifle fires one round as soon as the game time is past
    // _attackRate (0.2 s = 12 steps) after the last.
    PlayerArena rifle("", Weapon(6, 20));
    // The first round leaves in step 1. Step 13 is exactly 12 steps later, which is not yet past
    // the rate, so the second round comes in step 14 and leaves 20 - 2 = 18.
    rifle.Hold(game::kButtonAttack, true);
    rifle.Steps(13);
    EXPECT_EQ(rifle.Bullets().size(), 1u);
    rifle.Steps(1);
    EXPECT_EQ(rifle.Bullets().size(), 2u);
    EXPECT_EQ(rifle.player().ammo, 18);
}

// The shotgun is fired two steps after the pistol, well inside the pistol's 0.3 s, so it can only
// fire if GetItem cleared the wait. The step in between lets the game see the release, without
// which the second tap would not be a new press.
TEST(PlayerWeapons, TakingAWeaponResetsThePistolAndShotgunCooldown) {
    PlayerArena a("", Weapon(1, 20));
    Attack(a, 1);
    a.Steps(1);  // let go of the button
    a.player().GetItem(4, 15.0f);
    Attack(a, 4);
    EXPECT_EQ(a.world.audio().Count("shotgun"), 1) << "fires at once after the change";
    EXPECT_EQ(a.player().PlayerDamage(), 15.0f);
}

TEST(PlayerWeapons, AWeaponWithoutEnoughRoundsDoesNothing) {
    struct Case {
        int weapon;
        int ammo;
        bool fires;
    };
    // The rows sit on both sides of each limit: the pistol and the rifle need one round, the
    // shotgun three. A shotgun with two rounds does not fire a smaller burst.
    const Case cases[] = {{1, 0, false}, {1, 1, true}, {4, 2, false}, {4, 3, true}, {6, 0, false}, {6, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " with " << c.ammo);
        PlayerArena a("", Weapon(c.weapon, c.ammo));
        Attack(a, c.weapon);
        // A firing row starts with exactly the rounds that one attack uses, so nothing is left
        // over. A refused attack must not take a round.
        EXPECT_EQ(a.player().ammo, c.fires ? 0 : c.ammo);
        EXPECT_EQ(a.Bullets().empty(), !c.fires);
        EXPECT_EQ(a.player()._canMove, !c.fires || c.weapon == 1) << "only a shot holds the player";
        EXPECT_EQ(a.world.audio().plays().size(), c.fires && c.weapon != 6 ? 1u : 0u) << "no sound without a shot";
    }
    // Weapons that are not in the catalogue, and no weapon, do nothing.
    for (int id : {0, 7, -1}) {
        PlayerArena a("", Weapon(id, 10));
        Attack(a, id);
        EXPECT_TRUE(a.Bullets().empty());
        EXPECT_EQ(a.player().ammo, 10);
        EXPECT_TRUE(a.world.audio().plays().empty());
    }
}

// The last heading trails the turn by one frame, so in the frame of the press it is still east
// while the current heading is already north. The two expected rotations show which of them each
// weapon reads.
TEST(PlayerWeapons, TurningAndAttackingInOneFrame) {
    // Facing east and standing, the stick turns north in the frame of the press.
    struct Case {
        int weapon;
        float rotation;  // of the first bullet
    };
    for (Case c : {Case{1, 270}, Case{4, 180}}) {
        SCOPED_TRACE(c.weapon);
        PlayerArena a("", Weapon(c.weapon, 10));
        Face(a, {1, 0});
        Attack(a, c.weapon, Vec3{0, 1});
        ASSERT_FALSE(a.Bullets().empty());
        EXPECT_EQ(a.Bullets().front()->rotation(), c.rotation)
            << "the running pistol follows the new facing, the shotgun the last frame's";
    }
    // Melee needs no rounds, so it strikes with an ammunition of 0. Like the shotgun, it uses the
    // facing from before the turn.
    PlayerArena melee("", Weapon(5, 0));
    Face(melee, {1, 0});
    Attack(melee, 5, Vec3{0, 1});
    EXPECT_TRUE(melee.Child("HitEast")->activeSelf());
    EXPECT_FALSE(melee.Child("HitNorth")->activeSelf());
}

// The target's centre is 1.3 units away with a radius of 0.4, so its near edge at 0.9 lies well
// inside a box that reaches from 0.5 to 1.5. A second target on the opposite side must stay
// unhurt.
TEST(PlayerWeapons, AMeleeStrikeShowsOneHitBoxThatHitsEachEnemyOnce) {
    struct Case {
        Vec3 facing;
        const char* box;
    };
    const Case cases[] = {{{1, 0}, "HitEast"}, {{-1, 0}, "HitWest"}, {{0, 1}, "HitNorth"}, {{0, -1}, "HitSouth"},
                          {{0, 0}, "HitSouth"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        PlayerArena a("", Weapon(2, 0, 25.0f));
        Face(a, c.facing);
        Vec3 p = a.playerObject().position();
        // With no facing yet a strike goes south, so the target has to be placed there instead of
        // along a zero vector, which would put both targets on the player.
        Vec3 side = c.facing == Vec3() ? Vec3{0, -1} : c.facing;
        GameObject& target = a.Target(p + side * 1.3f);
        GameObject& behind = a.Target(p - side * 1.3f);
        Attack(a, 2);
        for (const char* box : {"HitEast", "HitWest", "HitNorth", "HitSouth"})
            EXPECT_EQ(a.Child(box)->activeSelf(), std::string(box) == c.box) << box;
        EXPECT_TRUE(a.Child("BoxAttack")->activeSelf());
        a.Steps(10);
        auto* hit = target.GetComponent<DamageTarget>();
        ASSERT_EQ(hit->damage.size(), 1u) << "one contact, one hit, however long the box shows";
        EXPECT_EQ(hit->damage[0], 25.0f) << "the first strike hits with the weapon's damage";
        // The attacker's place sent with the damage is that of the hit box, not of the player.
        EXPECT_EQ(hit->from[0], a.Child(c.box)->position());
        EXPECT_TRUE(behind.GetComponent<DamageTarget>()->damage.empty());

        // Together with the ten steps above this makes 35, past both the 30-step hold and the
        // cooldown, which lets melee strike again at 31. The box has to hide first, because only
        // showing it anew makes a new contact.
        a.Steps(25);  // the strike ends: the boxes hide
        EXPECT_FALSE(a.Child(c.box)->activeSelf());
        EXPECT_FALSE(a.Child("BoxAttack")->activeSelf());
        a.player().GetItem(3, 40.0f);
        Attack(a, 3);  // a new strike, a new contact
        a.Steps(1);
        ASSERT_EQ(hit->damage.size(), 2u);
        EXPECT_EQ(hit->damage[1], 40.0f) << "the new weapon's damage from its first strike";
    }
}

// The second press comes 11 steps after the first, inside the 30-step cooldown. It must neither
// play the sound nor restart the box, which would hurt the target again. The target lies south
// because the player has not turned yet.
TEST(PlayerWeapons, TwoPressesWithinHalfASecondStrikeOnce) {
    PlayerArena a("", Weapon(2, 0, 10.0f));
    GameObject& target = a.Target(a.playerObject().position() + Vec3{0, -1.3f});
    Attack(a, 2);
    a.Steps(10);
    Attack(a, 2);
    a.Steps(10);
    EXPECT_EQ(a.world.audio().Count("melee"), 1);
    EXPECT_EQ(target.GetComponent<DamageTarget>()->damage.size(), 1u);
}

TEST(PlayerWeapons, ARifleSpreadOfMinus8ToTheEastFliesSlightlySouthOfEast) {
    PlayerArena a("", Weapon(6, 10));
    Face(a, {1, 0});
    a.world.random().Script({-8});
    Attack(a, 6);
    ASSERT_EQ(a.Bullets().size(), 1u);
    GameObject& b = *a.Bullets().front();
    // East is 180, and the scripted -8 is added to it, giving 172.
    EXPECT_EQ(b.rotation(), 172.0f);
    Vec3 from = b.position();
    a.Steps(1);
    // The flight direction is measured over one step. At 172 degrees counterclockwise from west it
    // is (-cos 172, -sin 172), or about (0.990, -0.139).
    Vec3 dir = Normalized(b.position() - from);
    EXPECT_NEAR(dir.x, 0.990f, 1e-3);
    EXPECT_NEAR(dir.y, -0.139f, 1e-3) << "slightly south of east";
}

// The range holds 16 whole numbers, so finding both ends and 16 distinct values shows that each
// one occurs and nothing else does. The 200 rounds outlast the 150 shots, and the fixed seed makes
// the run repeatable.
TEST(PlayerWeapons, TheRifleSpreadIsAWholeNumberFromMinus8To7) {
    PlayerArena spread("", Weapon(6, 200));
    spread.world.random().Seed(3);
    spread.Hold(game::kButtonAttack, true);
    std::set<float> seen;
    for (int i = 0; i < 150; ++i) {
        // Thirteen steps is the shortest spacing that fires, so each pass adds one bullet. Older
        // bullets still in flight are read again, which a set absorbs. The player never turned, so
        // the rifle aims north and 270 is the rotation without spread.
        spread.Steps(13);
        for (GameObject* o : spread.Bullets()) seen.insert(o->rotation() - 270.0f);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(*seen.begin(), -8.0f);
    EXPECT_EQ(*seen.rbegin(), 7.0f);
    EXPECT_EQ(seen.size(), 16u);
}

// The scene is held back so that the button is already down in the very first frame. Twenty steps
// are more than the 12 of the attack rate, so the silence cannot be due to the cooldown.
TEST(PlayerWeapons, TheRifleIgnoresAPressHeldThroughTheLevelLoad) {
    PlayerArena a("", Weapon(6, 10), false);
    a.Hold(game::kButtonAttack, true);
    a.Begin();
    a.Steps(20);
    EXPECT_TRUE(a.Bullets().empty());
    a.Hold(game::kButtonAttack, false);
    // The release must last for a frame to be seen. Without this step the button would seem to
    // have been down all along.
    a.Steps(1);
    a.Hold(game::kButtonAttack, true);
    a.Steps(1);
    EXPECT_EQ(a.Bullets().size(), 1u) << "a fresh press fires";
}

TEST(PlayerBullet, LivesInsideTheArenaEdgesIncluded) {
    struct Case {
        Vec3 at;
        bool stays;
    };
    // The bullet lives for x from -30 to 45 and y from -32 to 10. Each edge is tested exactly and
    // 0.01 beyond, and two corners check both axes together.
    const Case cases[] = {{{45, 0}, true},      {{45.01f, 0}, false}, {{-30, 0}, true},  {{-30.01f, 0}, false},
                          {{0, 10}, true},      {{0, 10.01f}, false}, {{0, -32}, true},  {{0, -32.01f}, false},
                          {{45, -32}, true},    {{-30, 10}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        PlayerArena a;
        GameObject& b = *a.world.Instantiate(a.world.FindTemplate("Bullet"), c.at, 0.0f);
        // At its normal speed the bullet would leave the tested spot in the first step, so it is
        // stopped before any step runs.
        b.GetComponent<game::Bullet>()->_speed = 0.0f;
        ObjectRef bullet(&b);
        a.Steps(3);
        EXPECT_EQ(static_cast<bool>(bullet), c.stays);
    }
}

// The bullet starts at x + 1.2 and touches the enemy when the centres are 0.4 + 0.1 = 0.5 apart,
// at x + 5.5. Those 4.3 units at speed 8 take about 33 steps, so 60 are enough. The tolerance of
// 0.3 covers the 0.13 that it moves in a step.
TEST(PlayerBullet, HitsTheFirstEnemyWithTheDamageItReadWhenFired) {
    PlayerArena a("", Weapon(1, 10, 12.0f));
    Face(a, {1, 0});
    Vec3 p = a.playerObject().position();
    GameObject& wall = a.Target(p + Vec3{3, -0.55f});
    wall.SetTag("Untagged");  // not an enemy: the bullet flies through
    GameObject& enemy = a.Target(p + Vec3{6, -0.55f});
    Attack(a, 1);
    a.Steps(1);  // the bullet has read its damage
    // The weapon changes while the bullet is in the air. If the damage were looked up on contact,
    // the enemy would record 99 instead of 12.
    a.player().GetItem(2, 99.0f);
    a.Steps(60);
    auto* hit = enemy.GetComponent<DamageTarget>();
    ASSERT_EQ(hit->damage.size(), 1u);
    EXPECT_EQ(hit->damage[0], 12.0f) << "the damage of the weapon that fired it";
    ASSERT_EQ(hit->from.size(), 1u);
    EXPECT_NEAR(hit->from[0].x, p.x + 6 - 0.5f, 0.3f) << "from where the bullet touched it";
    EXPECT_TRUE(wall.GetComponent<DamageTarget>()->damage.empty());
    EXPECT_TRUE(a.Bullets().empty()) << "spent on the hit";
}

TEST(PlayerBullet, HurtsBothOfTwoEnemiesItTouchesInOneStep) {
    PlayerArena a("", Weapon(1, 10, 5.0f));
    Vec3 p = a.playerObject().position();
    // Two enemies overlapping where the bullet appears (south of the player).
    GameObject& one = a.Target(p + Vec3{0.02f, -1.2f});
    // The bullet appears at (0.02, -1), which is 0.2 and 0.3 from the two centres, both less than
    // the 0.5 at which they touch. A bullet is removed only at the end of the step, so the first
    // hit does not keep it from the second enemy.
    GameObject& two = a.Target(p + Vec3{0.02f, -1.3f});
    Attack(a, 1);
    a.Steps(2);
    EXPECT_EQ(one.GetComponent<DamageTarget>()->damage, std::vector<float>{5.0f});
    EXPECT_EQ(two.GetComponent<DamageTarget>()->damage, std::vector<float>{5.0f});
    EXPECT_TRUE(a.Bullets().empty()) << "and is gone at the end of that step";
}
