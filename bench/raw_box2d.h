// The baseline: raw Box2D stepping the same bodies as the stress scene, with
// nothing of the engine or the game around it. Every shape, mass, speed and
// collision filter comes from the game's own templates and level scene (see
// RawSetup, filled by the stress scene):
//   - the player, a dynamic circle walking the stress scene's circle;
//   - the monsters, dynamic circles walking toward the player at the chase
//     speed and standing within the chase's reach, as the chase does;
//   - the shots, dynamic sensor circles flying straight at the shot speed,
//     put back in at a new place when they leave the arena rectangle;
//   - the arena's walls, static boxes.
// Two ways to move the player and the monsters: by a velocity set every
// step (what Box2D is built for), or, as the game moves them, by setting
// their position a step's way on (SetTransform, "raw tp").
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class b2World;
class b2Body;

namespace bench {

// The benchmarks' own small generator (the game's is not theirs to draw
// from): a float in [lo, hi) from the state `s`.
inline float Uniform(unsigned& s, float lo, float hi) {
    s = s * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
}

// Where both scenes put monsters and new shots: inside the walls.
constexpr float kPlaceMinX = -23, kPlaceMaxX = 38, kPlaceMinY = -23, kPlaceMaxY = 8;
// The seed of the placements, shared so that both scenes start alike.
constexpr unsigned kPlacementSeed = 12345;

// The stress scene's player: the stick at (cos t, sin t), t in seconds
// before the step, at the player's speed.
struct StickAt {
    float x, y;
};
StickAt PlayerStick(int stepsBefore);

struct RawCircle {
    float radius = 0.5f;
    float offsetX = 0, offsetY = 0;  // the collider's offset from the body
    float mass = 1.0f;
    bool sensor = false;
    uint16_t category = 1, mask = 0xFFFF;  // the layer filter of the game's collider
};

struct RawBox {
    float x = 0, y = 0, halfWidth = 0.5f, halfHeight = 0.5f;
    uint16_t category = 1, mask = 0xFFFF;
};

struct RawSetup {
    RawCircle player, enemy, bullet;
    float playerX = 0, playerY = 0;  // where the level scene puts the player
    float playerSpeed = 5.0f;
    float enemySpeed = 3.0f;
    float enemyReach = 1.25f;        // the chase stands within this distance
    float bulletSpeed = 8.0f;
    // Shots live inside this rectangle, its edges included.
    float arenaMinX = -30, arenaMaxX = 45, arenaMinY = -32, arenaMaxY = 10;
    std::vector<RawBox> walls;
};

enum class RawMotion { Velocity, Teleport };

class RawBox2D {
public:
    RawBox2D(int enemies, int bullets, const RawSetup& setup, RawMotion motion = RawMotion::Velocity);
    ~RawBox2D();
    void Step();
    // Contacts Box2D holds now (touching or only near).
    int contactCount() const;
    int bodyCount() const;

private:
    void Place(b2Body* bullet);

    std::unique_ptr<b2World> world_;
    b2Body* player_ = nullptr;
    std::vector<b2Body*> enemies_;
    std::vector<b2Body*> bullets_;
    RawSetup setup_;
    RawMotion motion_;
    int steps_ = 0;
    unsigned rng_ = kPlacementSeed;
};

}  // namespace bench
