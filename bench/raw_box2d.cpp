#include "raw_box2d.h"

#include <cmath>

#include <box2d/box2d.h>

namespace bench {

namespace {
// The arena of the level scene: walls just outside x -24..39, y -24..9.
constexpr float kMinX = -24, kMaxX = 39, kMinY = -24, kMaxY = 9;
}  // namespace

class RawBox2D::Listener : public b2ContactListener {
public:
    int* count;
    void BeginContact(b2Contact*) override { ++*count; }
    void EndContact(b2Contact*) override { ++*count; }
};

RawBox2D::RawBox2D(int enemies, int bullets, const RawShape& shape, unsigned seed, RawMotion motion)
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))), listener_(std::make_unique<Listener>()), shape_(shape),
      motion_(motion), rng_(seed) {
    listener_->count = &contacts_;
    world_->SetContactListener(listener_.get());
    world_->SetAllowSleeping(false);  // as the engine does
    auto wall = [&](float cx, float cy, float hw, float hh) {
        b2BodyDef def;
        def.position.Set(cx, cy);
        b2Body* b = world_->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(hw, hh);
        b->CreateFixture(&box, 0.0f);
    };
    wall((kMinX + kMaxX) / 2, kMinY - 0.5f, (kMaxX - kMinX) / 2 + 1, 0.5f);
    wall((kMinX + kMaxX) / 2, kMaxY + 0.5f, (kMaxX - kMinX) / 2 + 1, 0.5f);
    wall(kMinX - 0.5f, (kMinY + kMaxY) / 2, 0.5f, (kMaxY - kMinY) / 2 + 1);
    wall(kMaxX + 0.5f, (kMinY + kMaxY) / 2, 0.5f, (kMaxY - kMinY) / 2 + 1);

    auto body = [&](float radius, bool sensor, float mass) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.position.Set(Uniform(rng_, kMinX + 1, kMaxX - 1), Uniform(rng_, kMinY + 1, kMaxY - 1));
        b2Body* b = world_->CreateBody(&def);
        b2CircleShape c;
        c.m_radius = radius;
        b2FixtureDef fd;
        fd.shape = &c;
        fd.isSensor = sensor;
        fd.density = 0.0f;
        fd.friction = 0.0f;
        b->CreateFixture(&fd);
        b2MassData md{mass, b2Vec2(0, 0), mass * 0.5f};
        b->SetMassData(&md);
        return b;
    };
    for (int i = 0; i < enemies; ++i) enemies_.push_back(body(shape.enemyRadius, false, shape.enemyMass));
    for (int i = 0; i < bullets; ++i) {
        b2Body* b = body(shape.bulletRadius, true, 1.0f);
        float a = Uniform(rng_, 0, 6.2831853f);
        b->SetLinearVelocity(b2Vec2(std::cos(a) * shape.bulletSpeed, std::sin(a) * shape.bulletSpeed));
        bullets_.push_back(b);
    }
}

RawBox2D::~RawBox2D() {
    world_->SetContactListener(nullptr);
    world_.reset();
}

void RawBox2D::Step() {
    ++steps_;
    // The stress scene's player: from (7.5, -7.5), stick at (cos t, sin t)
    // and speed 5, so a circle of radius 5 once every 2 pi seconds.
    float t = static_cast<float>(steps_) / 60.0f;
    b2Vec2 target(7.5f + 5.0f * std::sin(t), -7.5f + 5.0f * (1.0f - std::cos(t)));
    for (b2Body* b : enemies_) {
        b2Vec2 d = target - b->GetPosition();
        float len = d.Length();
        if (len > 1e-5f) d *= shape_.enemySpeed / len;
        if (motion_ == RawMotion::Velocity) {
            b->SetLinearVelocity(d);
        } else {
            b->SetTransform(b->GetPosition() + (1.0f / 60.0f) * d, 0.0f);
            b->SetLinearVelocity(b2Vec2(0, 0));
        }
    }
    for (b2Body* b : bullets_) {
        const b2Vec2& p = b->GetPosition();
        if (p.x < kMinX || p.x > kMaxX || p.y < kMinY || p.y > kMaxY)
            b->SetTransform(b2Vec2(Uniform(rng_, kMinX + 1, kMaxX - 1), Uniform(rng_, kMinY + 1, kMaxY - 1)), 0);
    }
    world_->Step(1.0f / 60.0f, 8, 3);
}

}  // namespace bench
