// The autopilot's decisions (see bot_tactics.h).
#include "app/bot_tactics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace app {

using engine::Vec3;
using game::Facing;

namespace {

constexpr Facing kFacings[] = {Facing::East, Facing::West, Facing::North, Facing::South};

// Moments of the next second at which a step is weighed, and how much each counts.
constexpr float kSampleTimes[] = {0.1f, 0.25f, 0.45f, 0.7f, 1.0f};
constexpr float kSampleWeights[] = {1.0f, 1.0f, 0.9f, 0.8f, 0.7f};
constexpr float kShotStep = 0.05f;  // shots are followed this finely, they are quick
constexpr int kShotSteps = 20;

// How much each kind of trouble weighs.
constexpr float kBlow = 50.0f;  // per unit squared inside a blow's reach (and its margin)
constexpr float kBlowMargin = 0.8f;
constexpr float kKeepOut = 6.0f;  // per unit inside a ranged monster's reach
constexpr float kKeepOutMargin = 0.6f;
constexpr float kShot = 60.0f;  // per unit squared of a shot's overlap
constexpr float kShotMargin = 0.35f;
constexpr float kHazard = 50.0f;
constexpr float kHazardMargin = 0.3f;
constexpr float kWall = 3.0f;  // per unit squared closer than kWallRoom
constexpr float kWallRoom = 3.5f;
constexpr float kMiddle = 2.0f;  // per unit from the middle of the walls, while monsters are about
constexpr float kMiddleFree = 8.0f;
constexpr float kCrowd = 2.0f;  // over the distance to each monster
constexpr float kCrowdRange = 14.0f;
constexpr float kSpawnRoom = 3.0f;  // a monster may step out of a spawn point any moment
constexpr float kSpawn = 0.6f;
constexpr float kGoal = 4.0f;   // per unit from the goal
constexpr float kAlign = 2.0f;  // per unit off the line of fire
constexpr float kTurn = 0.4f;

constexpr float kMaxShotRange = 16.0f;  // farther, a monster may well have turned before the bullet arrives
constexpr float kFetchCostPerUnit = 0.25f;
constexpr float kFightWish = 3.5f;
constexpr float kFarReach = 2.5f;
constexpr float kFarFirst = 2.0f;  // a pickup must be wished more than this (less its distance) to leave a fight

float Sq(float x) { return x * x; }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y; }
float Dist(const Vec3& a, const Vec3& b) { return engine::PlaneDistance(a, b); }

float DistToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float len2 = Dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Dist(p, a + ab * t);
}

float DistToWall(const Vec3& p, const SeenWall& w) {
    float dx = std::max({w.minX - p.x, 0.0f, p.x - w.maxX});
    float dy = std::max({w.minY - p.y, 0.0f, p.y - w.maxY});
    return std::sqrt(dx * dx + dy * dy);
}

// The player cannot walk into a wall: a point inside one is put back on its nearest face.
Vec3 OutOfWalls(const BotView& v, Vec3 p) {
    for (const SeenWall& w : v.walls) {
        if (p.x <= w.minX || p.x >= w.maxX || p.y <= w.minY || p.y >= w.maxY) continue;
        float left = p.x - w.minX, right = w.maxX - p.x, down = p.y - w.minY, up = w.maxY - p.y;
        float least = std::min({left, right, down, up});
        if (least == left)
            p.x = w.minX;
        else if (least == right)
            p.x = w.maxX;
        else if (least == down)
            p.y = w.minY;
        else
            p.y = w.maxY;
    }
    return p;
}

// The middle of the walls' boxes: the open ground of a walled arena.
Vec3 MiddleOfWalls(const BotView& v) {
    Vec3 sum;
    for (const SeenWall& w : v.walls)
        sum += Vec3{0.5f * (w.minX + w.maxX), 0.5f * (w.minY + w.maxY), 0};
    return sum * (1.0f / static_cast<float>(v.walls.size()));
}

Vec3 PlayerAt(const BotView& v, const Vec3& velocity, float t) {
    return OutOfWalls(v, v.player.position + velocity * t);
}

Vec3 StickVelocity(const BotView& v, const Vec3& stick) {
    return v.player.canMove ? Vec3{stick.x, stick.y, 0} * v.player.speed : Vec3{};
}

// Where a monster will be after t seconds: going on as seen when it moves
// faster than it walks (a charge, a push), else walking at its speed
// toward the player, who will be at `playerAt`, up to its stopping distance.
Vec3 MonsterAt(const SeenMonster& m, const Vec3& playerAt, float t) {
    if (engine::Length(m.velocity) > m.speed + 1.5f) return m.position + m.velocity * t;
    Vec3 d = playerAt - m.position;
    float dist = engine::Length(d);
    float walk = std::min(m.speed * t, std::max(0.0f, dist - m.stopAt));
    return m.position + engine::Normalized(d) * walk;
}

// How deep p lies in a hazard's band (with the margin), 0 when outside.
float HazardDepth(const SeenHazard& h, const Vec3& p, float margin) {
    float d = DistToSegment(p, h.from, h.to);
    float lo = h.inner > 0.0f ? h.inner - margin : -1.0f;
    float hi = h.outer + margin;
    if (d <= lo || d >= hi) return 0.0f;
    return std::min(d - lo, hi - d);
}

// What every step of a fan shares: the monsters and the walls near enough
// to matter within the second weighed (farther ones cannot reach the
// player however it steps), and the middle of the walls.
struct Weighing {
    const BotView& v;
    std::vector<int> near;
    std::vector<int> crowd;  // near enough for their press to tell one step from another
    std::vector<const SeenWall*> walls;
    Vec3 middle;

    explicit Weighing(const BotView& view) : v(view) {
        const Vec3 p = v.player.position;
        const float travel = v.player.speed * 1.5f;  // a boost may come
        for (size_t i = 0; i < v.monsters.size(); ++i) {
            const SeenMonster& m = v.monsters[i];
            float reach = std::max(m.reach + kBlowMargin, m.keepOut + kKeepOutMargin);
            float closing = travel + std::max(m.speed, engine::Length(m.velocity));
            const float d = Dist(p, m.position);
            if (d - closing < reach) near.push_back(static_cast<int>(i));
            if (d < kCrowdRange) crowd.push_back(static_cast<int>(i));
        }
        for (const SeenWall& w : v.walls)
            if (DistToWall(p, w) < kWallRoom + travel) walls.push_back(&w);
        if (!v.walls.empty()) middle = MiddleOfWalls(v);
    }
};

// The danger of one moment, for a player at p.
float BlowsAt(const Weighing& w, const Vec3& p, float t, float weight, int softTarget, float wallRoom) {
    float c = 0.0f;
    for (int i : w.near) {
        const SeenMonster& m = w.v.monsters[static_cast<size_t>(i)];
        float d = Dist(p, MonsterAt(m, p, t));
        const bool soft = i == softTarget;  // a blade closing in on it
        float margin = soft ? 0.0f : kBlowMargin;
        if (d < m.reach + margin) c += (soft ? 0.3f : 1.0f) * kBlow * weight * Sq(m.reach + margin - d);
        if (m.keepOut > 0.0f && d < m.keepOut + kKeepOutMargin)
            c += kKeepOut * weight * (m.keepOut + kKeepOutMargin - d);
    }
    for (const SeenHazard& h : w.v.hazards)
        c += kHazard * weight * Sq(HazardDepth(h, p, kHazardMargin));
    for (const SeenWall* wall : w.walls) {
        float d = DistToWall(p, *wall);
        if (d < wallRoom) c += kWall * weight * Sq(wallRoom - d);
    }
    return c;
}

float ShotsAlong(const BotView& v, const Vec3& velocity, float horizon) {
    float c = 0.0f;
    for (const SeenShot& s : v.shots) {
        for (int k = 1; k <= kShotSteps; ++k) {
            float t = kShotStep * static_cast<float>(k);
            if (t > horizon + 1e-4f) break;
            Vec3 p = v.player.position + velocity * t;  // shots are quick: the walls hardly matter
            float d = Dist(p, s.position + s.velocity * t);
            if (d < s.radius + kShotMargin) c += kShot * (1.0f - 0.4f * t) * Sq(s.radius + kShotMargin - d);
        }
    }
    return c;
}

float Danger(const Weighing& w, const Vec3& stick, float horizon, int softTarget, float wallRoom = kWallRoom) {
    const Vec3 u = StickVelocity(w.v, stick);
    float c = ShotsAlong(w.v, u, horizon);
    for (size_t k = 0; k < std::size(kSampleTimes) && kSampleTimes[k] <= horizon + 1e-4f; ++k)
        c += BlowsAt(w, PlayerAt(w.v, u, kSampleTimes[k]), kSampleTimes[k], kSampleWeights[k], softTarget, wallRoom);
    return c;
}

// A pickup beside a wall must be fetched from there: the walls keep the
// player no farther off than the goal itself lies.
float WallRoomFor(const BotView& v, const Plan& plan) {
    if (plan.kind != Plan::Kind::Fetch) return kWallRoom;
    float room = kWallRoom;
    for (const SeenWall& w : v.walls)
        room = std::min(room, DistToWall(plan.goal, w) * 0.8f);
    return room;
}

const game::ShotOrigin& OriginOf(Facing f, int weaponId) {
    switch (f) {
        case Facing::East:
            return game::kShotEast;
        case Facing::West:
            return game::kShotWest;
        case Facing::North:
            return game::kShotNorth;
        default:
            return weaponId == 6 ? game::kRifleShotSouth : game::kShotSouth;
    }
}

// How far, and how far off, a bullet sent along f from a player at p would
// pass monster m, where m will be when the bullet gets there.
struct Pass {
    float along = 0.0f;  // from the shot's origin, along the facing
    float off = 0.0f;    // across
};

Pass PassOf(const BotView& v, const Vec3& p, Facing f, const SeenMonster& m) {
    const Vec3 origin = p + OriginOf(f, v.player.weaponId).offset;
    const Vec3 dir = FacingDirection(f);
    float along = Dot(m.hitCentre - origin, dir);
    float flight = std::max(0.0f, along) / std::max(1.0f, v.player.bulletSpeed);
    Vec3 rel = m.hitCentre + m.velocity * flight - origin;
    return {Dot(rel, dir), std::fabs(rel.x * dir.y - rel.y * dir.x)};
}

// The preferred distance from a monster: out of its blow and its ranged
// reach, with room to spare; a blade closes in to its own reach.
float RangeFrom(const SeenMonster& m, bool blade) {
    if (blade) return 1.2f + m.hitRadius;
    return std::max(m.reach, m.keepOut) + (m.boss ? 2.0f : 1.2f);
}

// How far the player at p is from firing on monster m: off the nearest
// line of fire, and nearer or farther than the preferred distance.
float AlignCost(const BotView& v, const Vec3& p, const SeenMonster& m, bool blade) {
    float best = std::numeric_limits<float>::max();
    const float range = RangeFrom(m, blade);
    for (Facing f : kFacings) {
        Pass pass = PassOf(v, p, f, m);
        float tolerance = std::max(0.05f, m.hitRadius + v.player.bulletRadius - 0.25f);
        if (blade) tolerance = std::max(0.05f, m.hitRadius + 0.5f);
        float dist = pass.along + std::fabs(Dot(OriginOf(f, v.player.weaponId).offset, FacingDirection(f)));
        float c = std::max(0.0f, pass.off - tolerance) + 0.7f * std::max(0.0f, range - dist) +
                  0.15f * std::max(0.0f, dist - (blade ? range + 0.5f : 12.0f));
        best = std::min(best, c);
    }
    return best;
}

}  // namespace

bool IsRanged(int weaponId) { return weaponId == 1 || weaponId == 4 || weaponId == 6; }
bool IsMelee(int weaponId) { return weaponId == 2 || weaponId == 3 || weaponId == 5; }

int RoundsPerAttack(int weaponId) {
    switch (weaponId) {
        case 1:
        case 6:
            return 1;
        case 4:
            return 3;
        default:
            return 0;
    }
}

Vec3 FacingDirection(Facing f) {
    switch (f) {
        case Facing::East:
            return {1, 0, 0};
        case Facing::West:
            return {-1, 0, 0};
        case Facing::North:
            return {0, 1, 0};
        case Facing::South:
            return {0, -1, 0};
        default:
            return {};
    }
}

float PickupWish(const SeenPlayer& me, const SeenPickup& p) {
    const bool gun = IsRanged(me.weaponId);
    switch (p.kind) {
        case PickupKind::Weapon: {
            // A gun keeps monsters at a distance; the pistol's rounds go
            // furthest, one monster hit for each.
            auto rank = [](int id) { return id == 1 ? 3 : id == 4 ? 2 : id == 6 ? 1 : 0; };
            if (me.weaponId == 0) return IsRanged(p.weaponId) ? 8.0f + static_cast<float>(rank(p.weaponId)) : 6.0f;
            if (!IsRanged(p.weaponId)) return 0.0f;
            if (!gun) return 7.0f + static_cast<float>(rank(p.weaponId));
            if (rank(p.weaponId) > rank(me.weaponId)) return 6.0f;
            if (p.weaponId == me.weaponId && p.damage > me.damage * 1.05f) return 4.5f;
            return 0.0f;
        }
        case PickupKind::Ammo: {
            if (!gun) return 0.0f;
            if (me.ammo < RoundsPerAttack(me.weaponId)) return 10.0f;
            if (me.ammo < 10) return 7.0f;
            if (me.ammo < 30) return 5.0f;
            if (me.ammo < 80) return 3.5f;
            return 1.5f;
        }
        case PickupKind::Heal: {
            float missing = 100.0f - me.life;
            if (missing >= p.heal && p.heal > 0.0f) return me.life < 50.0f ? 10.0f : 6.0f;
            return missing >= 5.0f ? 2.0f : 0.0f;
        }
        case PickupKind::Speed:
            return 1.5f;
    }
    return 0.0f;
}

bool SafeToFetch(const BotView& v, const Vec3& at) {
    for (const SeenMonster& m : v.monsters)
        if (Dist(at, m.position) < std::max(m.reach + 1.5f, m.keepOut + 0.5f)) return false;
    for (const SeenHazard& h : v.hazards)
        if (HazardDepth(h, at, kHazardMargin) > 0.0f) return false;
    return true;
}

int ChooseTarget(const BotView& v, uint64_t lastKey) {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < v.monsters.size(); ++i) {
        const SeenMonster& m = v.monsters[i];
        float score = Dist(v.player.position, m.position);
        if (std::max(m.reach, m.keepOut) > kFarReach && !m.boss)
            score -= kFarFirst;  // those that hurt from afar go first
        if (m.key == lastKey && lastKey != 0) score -= 1.5f;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Plan ChoosePlan(const BotView& v, uint64_t lastTargetKey, bool bladeReady) {
    const SeenPlayer& me = v.player;
    const bool armed = me.weaponId != 0 && (!IsRanged(me.weaponId) || me.ammo >= RoundsPerAttack(me.weaponId));
    Plan plan;
    plan.goal = me.position;
    int bestPickup = -1;
    float bestScore = -std::numeric_limits<float>::max();
    for (size_t i = 0; i < v.pickups.size(); ++i) {
        const SeenPickup& p = v.pickups[i];
        float wish = PickupWish(me, p);
        if (wish <= 0.0f) continue;
        if (!SafeToFetch(v, p.position)) continue;
        float score = wish - kFetchCostPerUnit * Dist(me.position, p.position);
        if (score > bestScore) {
            bestScore = score;
            bestPickup = static_cast<int>(i);
        }
    }
    const int target = armed ? ChooseTarget(v, lastTargetKey) : -1;
    if (bestPickup >= 0 && (target < 0 || bestScore > kFightWish)) {
        const SeenPickup& p = v.pickups[static_cast<size_t>(bestPickup)];
        plan.kind = Plan::Kind::Fetch;
        plan.pickup = bestPickup;
        plan.goal = p.position;
        plan.change = p.kind == PickupKind::Weapon && me.weaponId != 0;
        return plan;
    }
    if (target >= 0) {
        plan.kind = Plan::Kind::Fight;
        plan.target = target;
        plan.closeIn = bladeReady && IsMelee(me.weaponId);
        plan.goal = v.monsters[static_cast<size_t>(target)].position;
        return plan;
    }
    // Nothing to do: wait where it is, or in the open while monsters are about.
    plan.kind = Plan::Kind::Idle;
    return plan;
}

float DangerOfStep(const BotView& v, const Vec3& stick, float horizon) {
    return Danger(Weighing(v), stick, horizon, -1);
}

namespace {

float StepCostOf(const Weighing& w, const Plan& plan, float wallRoom, const Vec3& stick, const Vec3& lastStick) {
    const BotView& v = w.v;
    const Vec3 u = StickVelocity(v, stick);
    const int soft = plan.kind == Plan::Kind::Fight && plan.closeIn ? plan.target : -1;
    float c = Danger(w, stick, 1.0f, soft, wallRoom);

    const Vec3 end = PlayerAt(v, u, 1.0f);
    for (int i : w.crowd) {
        const SeenMonster& m = v.monsters[static_cast<size_t>(i)];
        c += kCrowd / std::max(1.0f, Dist(end, MonsterAt(m, end, 1.0f)));
    }
    if (plan.kind != Plan::Kind::Fetch && !v.monsters.empty() && !v.walls.empty())
        c += kMiddle * std::max(0.0f, Dist(end, w.middle) - kMiddleFree);
    for (const Vec3& s : v.spawnPoints) {
        float d = Dist(end, s);
        if (d < kSpawnRoom) c += kSpawn * (kSpawnRoom - d);
    }

    if (plan.kind == Plan::Kind::Fight && plan.target >= 0 && plan.target < static_cast<int>(v.monsters.size())) {
        const SeenMonster& m = v.monsters[static_cast<size_t>(plan.target)];
        const float t = 0.3f;
        const Vec3 p = PlayerAt(v, u, t);
        SeenMonster later = m;
        Vec3 moved = MonsterAt(m, p, t) - m.position;
        later.position = m.position + moved;
        later.hitCentre = m.hitCentre + moved;
        c += kAlign * AlignCost(v, p, later, IsMelee(v.player.weaponId));
    } else if (plan.kind == Plan::Kind::Fetch) {
        c += kGoal * Dist(PlayerAt(v, u, 0.5f), plan.goal);
    }
    c += kTurn * engine::Length(stick - lastStick);
    return c;
}

}  // namespace

float StepCost(const BotView& v, const Plan& plan, const Vec3& stick, const Vec3& lastStick) {
    return StepCostOf(Weighing(v), plan, WallRoomFor(v, plan), stick, lastStick);
}

Vec3 ChooseStick(const BotView& v, const Plan& plan, const Vec3& lastStick) {
    const Weighing w(v);
    const float wallRoom = WallRoomFor(v, plan);
    Vec3 best;
    float bestCost = StepCostOf(w, plan, wallRoom, Vec3{}, lastStick);
    for (int k = 0; k < 16; ++k) {
        float a = static_cast<float>(k) * (2.0f * engine::kPi / 16.0f);
        for (float amount : {1.0f, 0.45f}) {
            Vec3 stick{std::cos(a) * amount, std::sin(a) * amount, 0};
            float cost = StepCostOf(w, plan, wallRoom, stick, lastStick);
            if (cost < bestCost) {
                bestCost = cost;
                best = stick;
            }
        }
    }
    return best;
}

bool SafeToHold(const BotView& v, float seconds, bool blows) {
    const Vec3 p = v.player.position;
    for (const SeenMonster& m : v.monsters) {
        if (!blows) break;
        for (float t : {0.0f, 0.5f * seconds, seconds})
            if (Dist(p, MonsterAt(m, p, t)) < m.reach + 0.2f) return false;
    }
    for (const SeenShot& s : v.shots) {
        for (int k = 0; k <= kShotSteps; ++k) {
            float t = kShotStep * static_cast<float>(k);
            if (t > seconds + kShotStep) break;
            if (Dist(p, s.position + s.velocity * t) < s.radius + 0.15f) return false;
        }
    }
    for (const SeenHazard& h : v.hazards)
        if (HazardDepth(h, p, 0.15f) > 0.0f) return false;
    return true;
}

int ShotMeets(const BotView& v, Facing f, float spreadDegrees) {
    int best = -1;
    float nearest = kMaxShotRange;
    const float spread = std::tan(spreadDegrees * engine::kDegToRad);
    for (size_t i = 0; i < v.monsters.size(); ++i) {
        const SeenMonster& m = v.monsters[i];
        Pass pass = PassOf(v, v.player.position, f, m);
        float room = m.hitRadius + v.player.bulletRadius;
        if (pass.along < -room || pass.along > nearest) continue;
        // A spread shot is sent only where most of its spread still meets.
        if (spread > 0.0f && pass.along > 0.6f * room / spread) continue;
        if (pass.off > room - 0.08f) continue;
        nearest = pass.along;
        best = static_cast<int>(i);
    }
    return best;
}

Facing ChooseShotFacing(const BotView& v, const Plan& plan) {
    const float spread = v.player.weaponId == 6 ? 8.0f : 0.0f;
    Facing best = Facing::None;
    for (Facing f : kFacings) {
        int met = ShotMeets(v, f, spread);
        if (met < 0) continue;
        if (met == plan.target) return f;
        if (best == Facing::None) best = f;
    }
    return best;
}

bool StrikeReaches(const BotView& v, Facing f, int index) {
    if (index < 0 || index >= static_cast<int>(v.monsters.size())) return false;
    const SeenMonster& m = v.monsters[static_cast<size_t>(index)];
    // The hit boxes of the level data: beside the player on each side,
    // 1.6 deep and 1.8 wide (a little less to the north and south).
    Vec3 rel = m.hitCentre - v.player.position;
    Vec3 dir = FacingDirection(f);
    float along = Dot(rel, dir);
    float across = std::fabs(rel.x * dir.y - rel.y * dir.x);
    const bool side = f == Facing::East || f == Facing::West;
    const float start = side ? 0.1f : (f == Facing::North ? 0.2f : 0.6f);
    const float depth = side ? 1.6f : 1.4f;
    const float half = side ? 0.9f : 0.9f;
    const float centreAcross = side ? -0.2f : 0.0f;
    float acrossFromBox = side ? std::fabs(rel.y - centreAcross) : across;
    return along > start - m.hitRadius && along < start + depth + m.hitRadius * 0.6f &&
           acrossFromBox < half + m.hitRadius * 0.6f;
}

Facing ChooseStrikeFacing(const BotView& v, const Plan& plan) {
    const float hold = v.player.meleeRate;
    for (Facing f : kFacings) {
        int hit = -1;
        for (size_t i = 0; i < v.monsters.size(); ++i)
            if (StrikeReaches(v, f, static_cast<int>(i)) && (hit < 0 || static_cast<int>(i) == plan.target))
                hit = static_cast<int>(i);
        if (hit < 0) continue;
        // Every monster must stay clear of the player through the hold: the
        // ones struck are thrown back a little (unless they cannot be), and
        // strike only a wind-up after they arrive.
        bool safe = true;
        const Vec3 p = v.player.position;
        for (size_t i = 0; i < v.monsters.size() && safe; ++i) {
            const SeenMonster& m = v.monsters[i];
            const bool struck = StrikeReaches(v, f, static_cast<int>(i));
            float d = Dist(p, m.position) + (struck && m.pushed ? 0.4f : 0.0f);
            float arrives = m.speed > 0.0f ? std::max(0.0f, d - m.stopAt) / m.speed : 1e9f;
            if (d <= m.stopAt || (d < m.reach + 0.3f && !struck)) safe = false;
            const float windUp = 0.3f;
            float escape = std::max(0.0f, m.reach + 0.2f - m.stopAt) / std::max(1.0f, v.player.speed);
            if (d < m.reach + hold * m.speed + 0.5f && arrives + windUp < hold + escape) safe = false;
        }
        if (!safe) continue;
        if (!SafeToHold(v, hold + 0.05f, false)) continue;
        return f;
    }
    return Facing::None;
}

}  // namespace app
