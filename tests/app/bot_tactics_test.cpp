// The autopilot's decisions on small fixtures: which way it steps away from
// a blow, a shot, a charge or a hazard; when a bullet sent along a facing
// meets a monster and when a blade may strike; what it wishes to pick up
// and what it goes for.
#include "app/bot_tactics.h"

#include <gtest/gtest.h>

#include <cmath>

using app::BotView;
using app::PickupKind;
using app::Plan;
using app::SeenHazard;
using app::SeenMonster;
using app::SeenPickup;
using app::SeenShot;
using engine::Vec3;
using game::Facing;

namespace {

// An open square arena from -20 to 20 each way (the walls' boxes as the
// view has them, grown by the body), the player in its middle with a
// pistol and rounds.
BotView Open(Vec3 player = {}) {
    // The wall boxes are west, east, south and north, each as least x, least y, greatest x,
    // greatest y. They overlap at the corners, so there is no gap to slip through. A test that
    // needs another weapon or other rounds overwrites the pistol's values.
    BotView v;
    v.player.position = player;
    v.player.weaponId = 1;
    v.player.damage = 20.0f;
    v.player.ammo = 30;
    v.walls = {{-21, -21, -20, 21}, {20, -21, 21, 21}, {-21, -21, 21, -20}, {-21, 20, 21, 21}};
    return v;
}

// A slime as the view reads it: it walks at 3 up to 1.25 and hurts within 1.8.
SeenMonster Walker(Vec3 at) {
    // The body that shots meet lies 0.2 below the position, while distances to the player are set
    // up from the position. Walkers in one view share key 1 unless a test sets others, which
    // matters only where the target is remembered by key.
    SeenMonster m;
    m.key = 1;
    m.position = at;
    m.hitCentre = at + Vec3{0, -0.2f, 0};
    m.hitRadius = 0.45f;
    m.speed = 3.0f;
    m.stopAt = 1.25f;
    m.reach = 1.8f;
    return m;
}

// A planty: it walks at 2.5 until within 6 and shoots from there.
SeenMonster Shooter(Vec3 at) {
    // Keeps the walker's body circle. At 5 units it is inside its keepOut of 6 but far beyond its
    // reach of 0.9, so a step away from it comes from keepOut and not from the blow.
    SeenMonster m = Walker(at);
    m.key = 2;
    m.speed = 2.5f;
    m.stopAt = 6.0f;
    m.keepOut = 6.0f;
    m.reach = 0.9f;
    return m;
}

SeenShot Shot(Vec3 at, Vec3 velocity) {
    SeenShot s;
    s.position = at;
    s.velocity = velocity;
    s.radius = 0.65f;
    return s;
}

// Straight travel at the view's player speed, with no walls: good only for open ground and short
// times.
Vec3 After(const BotView& v, const Vec3& stick, float t) { return v.player.position + stick * (v.player.speed * t); }

// The nearest a shot comes to a player who holds `stick` for `seconds`.
float Closest(const BotView& v, const Vec3& stick, const SeenShot& s, float seconds) {
    // Starts above any distance in the arena, then samples both straight paths every 0.01 s. A
    // shot at 8 units a second moves 0.08 between samples, small beside its radius of 0.65, so a
    // hit cannot slip between two of them.
    float nearest = 1e9f;
    for (float t = 0.0f; t <= seconds; t += 0.01f)
        nearest = std::min(nearest, engine::PlaneDistance(After(v, stick, t), s.position + s.velocity * t));
    return nearest;
}

// A plan left at its defaults, for tests where the danger alone should decide the step or where no
// target is to be preferred.
Plan Waiting() { return Plan{}; }

}  // namespace

TEST(BotSteps, StepsAwayFromBlowsWithoutBackingIntoAWall) {
    struct Case {
        const char* what;
        Vec3 player;
        std::vector<SeenMonster> monsters;
        bool sideways;  // the step must go mostly north or south
    };
    // In the wall case the player has 1.5 units to the west wall's face at -20 and the walker 2.5
    // away on the other side, so backing off soon ends at the wall and the way out is north or
    // south. Either of the two is accepted.
    const Case cases[] = {
        {"a walker close on the east: west", {}, {Walker({2.5f, 0, 0})}, false},
        {"a walker on the east, the wall at the back: along the wall", {-18.5f, 0, 0}, {Walker({-16.0f, 0, 0})}, true},
        {"walkers on both sides: out between them", {}, {Walker({2.5f, 0, 0}), Walker({-2.5f, 0, 0})}, true},
        {"a shooter inside its range: out of it", {}, {Shooter({5.0f, 0, 0})}, false},
    };
    for (const Case& c : cases) {
        BotView v = Open(c.player);
        v.monsters = c.monsters;
        Vec3 stick = app::ChooseStick(v, Waiting(), {});
        if (c.sideways) {
            EXPECT_GT(std::fabs(stick.y), 0.7f) << c.what;
        } else {
            EXPECT_LT(stick.x, -0.7f) << c.what;
        }
        // Compared only with standing still under the same last argument, so the test does not
        // depend on the scale of the danger values.
        EXPECT_LT(app::DangerOfStep(v, stick, 1.0f), app::DangerOfStep(v, {}, 1.0f)) << c.what << ": safer than standing";
    }
}

TEST(BotSteps, SidestepsShotsOutOfEveryPath) {
    struct Case {
        const char* what;
        std::vector<SeenShot> shots;
    };
    // The evil slime's fan from 8 units east: at the player, and 20 degrees either side.
    std::vector<SeenShot> fan;
    // 180 degrees heads straight at the player and arrives after 1 s; by then the other two are
    // about 2.7 units north and south of the row. Leaving the middle path must therefore not lead
    // into an outer one.
    for (float degrees : {180.0f, 160.0f, 200.0f}) {
        float r = degrees * engine::kDegToRad;
        fan.push_back(Shot({8, 0, 0}, Vec3{std::cos(r), std::sin(r), 0} * 8.0f));
    }
    // The pair from both sides arrives at nearly the same moment, 6 / 8 = 0.75 s and 5 / 7 = 0.71
    // s, so running along the row from one meets the other.
    const Case cases[] = {
        {"a shot along its row", {Shot({6, 0, 0}, {-8, 0, 0})}},
        {"a shot down its column", {Shot({0, 6, 0}, {0, -8, 0})}},
        {"two shots along its row from both sides", {Shot({6, 0, 0}, {-8, 0, 0}), Shot({-5, 0, 0}, {7, 0, 0})}},
        {"a fan of three", fan},
    };
    for (const Case& c : cases) {
        BotView v = Open();
        v.shots = c.shots;
        Vec3 stick = app::ChooseStick(v, Waiting(), {});
        // One held stick must clear every shot of the case. 1.5 s is long enough for the shots
        // aimed at the player, the slowest of which arrives after 1 s, to have gone by.
        for (const SeenShot& s : c.shots) EXPECT_GT(Closest(v, stick, s, 1.5f), s.radius) << c.what;
    }
}

TEST(BotSteps, LeavesTheGroundWhereASpikeWillRise) {
    BotView v = Open();
    // The centre is only 0.36 from the player, to the north-east, so the shortest way off the
    // ground leads south-west; any direction passes that gets beyond 1.6 within 0.7 s.
    v.hazards.push_back(SeenHazard{{0.3f, 0.2f, 0}, {0.3f, 0.2f, 0}, 0.0f, 1.6f});
    Vec3 stick = app::ChooseStick(v, Waiting(), {});
    EXPECT_GT(engine::PlaneDistance(After(v, stick, 0.7f), {0.3f, 0.2f, 0}), 1.6f) << "off the rune within its glow";
}

TEST(BotSteps, StepsOutOfACharge) {
    BotView v = Open();
    SeenMonster boss = Walker({6, 0, 0});
    boss.boss = true;
    // With no walking speed, the velocity set below is what tells of the approach.
    boss.speed = 0.0f;  // it stands but for its charges
    boss.reach = 2.4f;
    boss.keepOut = 6.2f;
    boss.velocity = {-8, 0, 0};  // seen charging at the player
    boss.hitRadius = 1.45f;
    v.monsters = {boss};
    Vec3 stick = app::ChooseStick(v, Waiting(), {});
    // The charge runs at 8 to where the player stood, and stays there for
    // the rest of its three seconds.
    for (float t = 0.0f; t <= 3.0f; t += 0.02f) {
        // At 8 units a second the boss covers its 6 units in 0.75 s and is then held at the
        // origin, so by that time the player must already be more than 2.4 away.
        Vec3 charger{std::max(0.0f, 6.0f - 8.0f * t), 0, 0};
        // The stick is held for the first second only; the place reached by then has to stay clear
        // for the other two.
        Vec3 player = After(v, stick, std::min(t, 1.0f));
        EXPECT_GT(engine::PlaneDistance(player, charger), boss.reach) << "at " << t << " s";
    }
}

TEST(BotSteps, LinesUpWithItsTargetOutsideItsReach) {
    BotView v = Open();
    v.monsters = {Walker({7, 3, 0})};
    Plan plan = app::ChoosePlan(v);
    // The plan is made by ChoosePlan here, not by hand, and the step toward the row means
    // something only if that plan is a fight.
    ASSERT_EQ(plan.kind, Plan::Kind::Fight);
    Vec3 stick = app::ChooseStick(v, plan, {});
    // The east line runs 0.55 below the player; the walker's body is 3.2 above that.
    EXPECT_GT(stick.y, 0.3f) << "toward its row";
}

TEST(BotShots, ABulletMeetsAMonsterWhereItWillBe) {
    struct Case {
        const char* what;
        Vec3 centre;      // the monster's body
        Vec3 velocity;
        int weaponId;
        Facing facing;    // along which a shot meets it (none: no facing)
    };
    // The bodies have a radius of 0.45, yet one 0.5 off the line is still met and one 0.8 off is
    // not, so the limit lies between. The walker coming down from 1.0 crosses the east line after
    // 1.55 / 3 = 0.52 s; aiming at where it stands now would miss that chance. The two rifle cases
    // differ in distance alone.
    const Case cases[] = {
        {"on the east line (0.55 below the player)", {6, -0.55f, 0}, {}, 1, Facing::East},
        {"half a body above the east line", {6, -0.05f, 0}, {}, 1, Facing::East},
        {"a body and more above it", {6, 0.25f, 0}, {}, 1, Facing::None},
        {"up the north line", {0, 6, 0}, {}, 1, Facing::North},
        {"down the south line, a little aside", {0.3f, -6, 0}, {}, 1, Facing::South},
        {"too far to count on", {20, -0.55f, 0}, {}, 1, Facing::None},
        {"walking onto the line: where it will be", {7, 1.0f, 0}, {0, -3, 0}, 1, Facing::East},
        {"walking off the line", {7, -0.55f, 0}, {0, 3, 0}, 1, Facing::None},
        {"the rifle close by", {2.5f, -0.55f, 0}, {}, 6, Facing::East},
        {"the rifle's spread at range", {9, -0.55f, 0}, {}, 6, Facing::None},
    };
    for (const Case& c : cases) {
        BotView v = Open();
        v.player.weaponId = c.weaponId;
        // Adds back the 0.2 that Walker takes off, so that the body lies exactly at the centre the
        // case gives.
        SeenMonster m = Walker(c.centre + Vec3{0, 0.2f, 0});
        m.velocity = c.velocity;
        v.monsters = {m};
        EXPECT_EQ(app::ChooseShotFacing(v, Waiting()), c.facing) << c.what;
    }
}

TEST(BotShots, TheTargetIsShotFirstWhenTwoLinesMeetMonsters) {
    BotView v = Open();
    // The bodies lie at (6, -0.55) and (0, 6), each exactly on a line of fire and 6 units along
    // it, so the plan's target, an index into this list, has to break the tie. Both targets are
    // tried so that a fixed order of facings cannot pass.
    v.monsters = {Walker({6, -0.35f, 0}), Walker({0, 6.2f, 0})};
    Plan plan;
    plan.kind = Plan::Kind::Fight;
    plan.target = 1;
    EXPECT_EQ(app::ChooseShotFacing(v, plan), Facing::North);
    plan.target = 0;
    EXPECT_EQ(app::ChooseShotFacing(v, plan), Facing::East);
}

TEST(BotBlades, StrikesOnlyWhenNothingArrivesDuringTheHold) {
    struct Case {
        const char* what;
        std::vector<SeenMonster> monsters;
        Facing facing;
    };
    // At 1.9 it is already within its reach of 2.25 and needs about 0.41 / 1.6 = 0.26 s to its
    // stop. Unlike the slime it is not pushed by the blow, so striking it does not win that time
    // back.
    SeenMonster golem = Walker({1.9f, 0.2f, 0});
    golem.speed = 1.6f;
    golem.stopAt = 1.5f;
    golem.reach = 2.25f;
    golem.pushed = false;
    // A slime at 1.9 still has about 0.66 to walk before its stop at 1.25, some 0.22 s; at 1.1 it
    // has none left. The second slime at -1.6 has 0.35 to go, about 0.12 s, and forbids the strike
    // although it is not the target.
    const Case cases[] = {
        {"a slime at the edge of the blade's reach", {Walker({1.9f, 0.2f, 0})}, Facing::East},
        {"a slime north, at the edge", {Walker({0, 2.0f, 0})}, Facing::North},
        {"a slime already at its own stop: it strikes first", {Walker({1.1f, 0.2f, 0})}, Facing::None},
        {"out of the blade's reach", {Walker({3.5f, 0.2f, 0})}, Facing::None},
        {"a second slime would strike during the hold", {Walker({1.9f, 0.2f, 0}), Walker({-1.6f, 0, 0})}, Facing::None},
        {"a golem at the edge: not thrown back, it arrives and strikes before the player is clear", {golem}, Facing::None},
    };
    for (const Case& c : cases) {
        BotView v = Open();
        v.player.weaponId = 2;
        v.player.damage = 25.0f;
        v.monsters = c.monsters;
        Plan plan;
        plan.kind = Plan::Kind::Fight;
        plan.target = 0;
        EXPECT_EQ(app::ChooseStrikeFacing(v, plan), c.facing) << c.what;
    }
}

TEST(BotBlades, AShotOnItsWayForbidsTheHold) {
    BotView v = Open();
    v.player.weaponId = 2;
    // The same place from which the slime is struck to the east in the test above. The shot starts
    // 3 units north and comes within its radius after (3 - 0.65) / 8 = 0.29 s.
    v.monsters = {Walker({1.9f, 0.2f, 0})};
    v.shots = {Shot({0, 3, 0}, {0, -8, 0})};
    Plan plan;
    plan.kind = Plan::Kind::Fight;
    plan.target = 0;
    EXPECT_EQ(app::ChooseStrikeFacing(v, plan), Facing::None);
}

TEST(BotHold, StandingIsSafeOnlyWithNothingArriving) {
    struct Case {
        const char* what;
        BotView view;
        bool safe;
    };
    // Against a hold of 0.4 s: the shot is within its radius after (3 - 0.65) / 8 = 0.29 s, and
    // the walker within its reach after (2.6 - 1.8) / 3 = 0.27 s. The passing shot keeps to a row
    // 3 units north and never comes nearer than that.
    BotView empty = Open();
    BotView shot = Open();
    shot.shots = {Shot({3, 0, 0}, {-8, 0, 0})};
    BotView passing = Open();
    passing.shots = {Shot({3, 3, 0}, {-8, 0, 0})};
    BotView walker = Open();
    walker.monsters = {Walker({2.6f, 0, 0})};
    BotView rune = Open();
    rune.hazards = {SeenHazard{{}, {}, 0.0f, 1.5f}};
    const Case cases[] = {
        {"nothing about", empty, true},
        {"a shot arriving within the hold", shot, false},
        {"a shot passing by", passing, true},
        {"a walker reaching it within the hold", walker, false},
        {"standing on a rune", rune, false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::SafeToHold(c.view, 0.4f), c.safe) << c.what;
}

TEST(BotPickups, WishesForWhatItsWayOfFightingNeeds) {
    auto weapon = [](int id, float damage) {
        SeenPickup p;
        p.kind = PickupKind::Weapon;
        p.weaponId = id;
        p.damage = damage;
        return p;
    };
    SeenPickup ammo;
    ammo.kind = PickupKind::Ammo;
    SeenPickup heal;
    heal.kind = PickupKind::Heal;
    heal.heal = 25.0f;
    auto player = [](int weaponId, float damage, int rounds, float life = 100.0f) {
        app::SeenPlayer me;
        me.weaponId = weaponId;
        me.damage = damage;
        me.ammo = rounds;
        me.life = life;
        return me;
    };
    using app::PickupWish;
    // The wishes are compared, not pinned to values, so the weights may change as long as the
    // order holds. Damage does not decide between kinds: a blade of 40 ranks below the rifle of
    // 12.
    const app::SeenPlayer unarmed = player(0, 0, 0);
    EXPECT_GT(PickupWish(unarmed, weapon(1, 20)), PickupWish(unarmed, weapon(4, 15))) << "unarmed: the pistol first";
    EXPECT_GT(PickupWish(unarmed, weapon(4, 15)), PickupWish(unarmed, weapon(6, 12)));
    EXPECT_GT(PickupWish(unarmed, weapon(6, 12)), PickupWish(unarmed, weapon(5, 40))) << "a blade last";
    EXPECT_GT(PickupWish(unarmed, weapon(2, 25)), 0.0f) << "but a blade beats nothing";

    // Exactly zero means the thing is left lying, so these checks are equalities. A pistol of 20
    // for one of 20 must give zero, or the bot would keep swapping equals.
    const app::SeenPlayer pistol = player(1, 20, 30);
    EXPECT_EQ(PickupWish(pistol, weapon(5, 40)), 0.0f) << "never a blade for a gun";
    EXPECT_EQ(PickupWish(pistol, weapon(4, 15)), 0.0f) << "nor a gun that spends its rounds faster";
    EXPECT_EQ(PickupWish(pistol, weapon(1, 20)), 0.0f) << "nor the same pistol";
    EXPECT_GT(PickupWish(pistol, weapon(1, 24)), 0.0f) << "but a harder-hitting one";
    EXPECT_GT(PickupWish(player(2, 25, 0), weapon(1, 20)), 0.0f) << "a blade in hand: any gun";
    EXPECT_GT(PickupWish(player(6, 12, 30), weapon(1, 20)), 0.0f) << "the rifle: the pistol";

    EXPECT_GT(PickupWish(player(1, 20, 0), ammo), PickupWish(player(1, 20, 20), ammo)) << "rounds: more the fewer";
    EXPECT_GT(PickupWish(player(1, 20, 20), ammo), PickupWish(player(1, 20, 100), ammo));
    EXPECT_EQ(PickupWish(player(2, 25, 0), ammo), 0.0f) << "rounds are nothing to a blade";

    EXPECT_GT(PickupWish(player(1, 20, 30, 40), heal), PickupWish(player(1, 20, 30, 70), heal)) << "life: more the less";
    EXPECT_EQ(PickupWish(player(1, 20, 30, 99), heal), 0.0f) << "none when nearly full";
}

TEST(BotPlans, FetchesWhatItNeedsUnlessItLiesInReach) {
    struct Case {
        const char* what;
        BotView view;
        Plan::Kind kind;
        // Whether the plan asks for the Change button: expected when a weapon in hand is to be
        // swapped, not when the hands are empty or the pickup is ammunition.
        bool change;
    };
    auto pickup = [](PickupKind kind, Vec3 at, int weaponId = 0) {
        SeenPickup p;
        p.kind = kind;
        p.position = at;
        p.weaponId = weaponId;
        p.damage = 20.0f;
        return p;
    };
    BotView unarmed = Open();
    unarmed.player.weaponId = 0;
    unarmed.player.ammo = 0;
    unarmed.pickups = {pickup(PickupKind::Weapon, {3, 2, 0}, 1)};
    // The walker stands 0.7 from the weapon, well inside its reach of 1.8, and unarmed there is
    // nothing to fight with, so waiting is all that is left.
    BotView guarded = unarmed;
    guarded.monsters = {Walker({3.5f, 2.5f, 0})};
    BotView dry = Open();
    dry.player.ammo = 0;
    dry.monsters = {Walker({8, 0, 0})};
    dry.pickups = {pickup(PickupKind::Ammo, {-3, 2, 0})};
    // The box lies about 12 units off and the monster 8, with 100 rounds in hand; the dry case has
    // its box at 3.6 and no rounds, which is why the same kind of pickup wins there.
    BotView fighting = Open();
    fighting.player.ammo = 100;
    fighting.monsters = {Walker({8, 0, 0})};
    fighting.pickups = {pickup(PickupKind::Ammo, {-12, 2, 0})};
    BotView blade = Open();
    blade.player.weaponId = 2;
    blade.player.ammo = 0;
    blade.pickups = {pickup(PickupKind::Weapon, {3, 2, 0}, 1)};
    const Case cases[] = {
        {"unarmed, a weapon lies near", unarmed, Plan::Kind::Fetch, false},
        {"unarmed, the weapon lies in a walker's reach", guarded, Plan::Kind::Idle, false},
        {"a gun without rounds: rounds, fight or not", dry, Plan::Kind::Fetch, false},
        {"rounds to spare and a monster: the fight, not a far box", fighting, Plan::Kind::Fight, false},
        {"a blade in hand and a pistol near: taken with Change", blade, Plan::Kind::Fetch, true},
    };
    for (const Case& c : cases) {
        Plan plan = app::ChoosePlan(c.view);
        EXPECT_EQ(plan.kind, c.kind) << c.what;
        EXPECT_EQ(plan.change, c.change) << c.what;
    }
}

TEST(BotPlans, ThoseThatHurtFromAfarAreShotFirstAndTheTargetIsKept) {
    BotView v = Open();
    SeenMonster shroom = Walker({6, 0, 0});
    shroom.key = 7;
    shroom.stopAt = 4.0f;
    shroom.reach = 4.0f;  // its crack opens under a player this close
    SeenMonster near = Walker({0, 5, 0});
    near.key = 8;
    v.monsters = {near, shroom};
    // The second argument is the key of the monster shot at last, and 0 matches none here. The
    // result is an index into the list: a key still names the same monster when the next view
    // lists them in another order.
    EXPECT_EQ(app::ChooseTarget(v, 0), 1) << "the shroom, though farther";
    // With the long reach gone, distance decides: 5 units against 6.
    v.monsters[1].reach = 1.8f;
    EXPECT_EQ(app::ChooseTarget(v, 0), 0) << "a walker like the other: the nearer";
    // Now 5.5 away against 5. Without a preference for the last target, two monsters at about the
    // same distance would make the aim swing from one to the other.
    v.monsters[1].position = {0, -5.5f, 0};
    EXPECT_EQ(app::ChooseTarget(v, 7), 1) << "the one shot at last, while it is nearly as near";
}
