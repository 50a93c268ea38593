// The baseline: raw Box2D stepping the same bodies as the stress scene, with
// nothing of the engine or the game around it. Monsters are dynamic circles
// whose velocity is set every step toward a point moving in a circle as the
// stress scene's player does;
// bullets are dynamic sensor circles flying straight and put back in when
// they leave the arena; the arena's four walls are static boxes.
#pragma once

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

struct RawShape {
    float enemyRadius = 0.5f;
    float enemyMass = 1.0f;
    float enemySpeed = 3.0f;
    float bulletRadius = 0.15f;
    float bulletSpeed = 8.0f;  // as the bullet template's default
};

// How the monsters move: by a velocity set toward the point each step (the
// baseline), or, as the game's chase does, by setting their position a
// step's way toward it (a teleport through SetTransform).
enum class RawMotion { Velocity, Teleport };

class RawBox2D {
public:
    RawBox2D(int enemies, int bullets, const RawShape& shape, unsigned seed, RawMotion motion = RawMotion::Velocity);
    ~RawBox2D();
    void Step();
    int contacts() const { return contacts_; }
    b2World& b2() { return *world_; }

private:
    class Listener;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<b2Body*> enemies_;
    std::vector<b2Body*> bullets_;
    RawShape shape_;
    RawMotion motion_;
    int steps_ = 0;
    int contacts_ = 0;
    unsigned rng_;
};

}  // namespace bench
