/*
 * Builds a bare Box2D world from a RawSetup and plays a minimal chase in it. The constructor
 * creates walls, player, monsters and shots; Step moves the player, steers the monsters at it,
 * puts back shots that left the arena and then steps Box2D. Placements draw from rng_, so the
 * order of the draws decides where things go.
 */
#include "raw_box2d.h"

#include <cmath>

#include <box2d/box2d.h>

namespace bench {

namespace {
constexpr float kStep = 1.0f / 60.0f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Counts begin and end events: the engine's listener does at least this.
class CountingListener : public b2ContactListener {
public:
    int events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};
// The worlds share this one listener. Box2D keeps a bare pointer to it, so it must outlive them,
// which a function static does.
CountingListener& Listener() {
    static CountingListener l;
    return l;
}

b2Body* MakeCircle(b2World& w, const RawCircle& c, float x, float y) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;  // as the engine's bodies
    def.allowSleep = false;
    def.position.Set(x, y);
    b2Body* b = w.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = c.radius;
    shape.m_p.Set(c.offsetX, c.offsetY);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = c.sensor;
    fd.density = 0.0f;
    fd.friction = 0.0f;
    fd.filter.categoryBits = c.category;
    fd.filter.maskBits = c.mask;
    b->CreateFixture(&fd);
    // Density zero gives the fixture no mass, so the mass is set by hand. The inertia has no
    // effect while rotation is fixed.
    b2MassData md{c.mass, b2Vec2(0, 0), c.mass * 0.5f};
    b->SetMassData(&md);
    return b;
}
}  // namespace

// The stick has length 1, so the speed stays constant: step 0 gives (1, 0), step 60 about (0.54,
// 0.84), and a full circle takes about 377 steps.
StickAt PlayerStick(int stepsBefore) {
    float t = static_cast<float>(stepsBefore) / 60.0f;
    return {std::cos(t), std::sin(t)};
}

RawBox2D::RawBox2D(int enemies, int bullets, const RawSetup& setup, RawMotion motion)
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))), setup_(setup), motion_(motion) {
    world_->SetContactListener(&Listener());
    world_->SetAllowSleeping(false);  // as the engine does
    for (const RawBox& box : setup.walls) {
        b2BodyDef def;
        def.position.Set(box.x, box.y);
        b2Body* b = world_->CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(box.halfWidth, box.halfHeight);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.0f;
        fd.filter.categoryBits = box.category;
        fd.filter.maskBits = box.mask;
        b->CreateFixture(&fd);
    }
    player_ = MakeCircle(*world_, setup.player, setup.playerX, setup.playerY);
    // The same draws in the same order as the stress scene's.
    for (int i = 0; i < enemies; ++i) {
        float x = Uniform(rng_, kPlaceMinX, kPlaceMaxX);
        float y = Uniform(rng_, kPlaceMinY, kPlaceMaxY);
        enemies_.push_back(MakeCircle(*world_, setup.enemy, x, y));
    }
    for (int i = 0; i < bullets; ++i) {
        bullets_.push_back(MakeCircle(*world_, setup.bullet, 0, 0));
        Place(bullets_.back());
    }
}

RawBox2D::~RawBox2D() {
    world_->SetContactListener(nullptr);
    world_.reset();
}

int RawBox2D::contactCount() const { return world_->GetContactCount(); }
int RawBox2D::bodyCount() const { return world_->GetBodyCount(); }

// Draws x, y and angle in that order, as StressScene::AddBullet does. At speed 8, angle 0 gives
// the velocity (-8, 0) and 90 degrees gives about (0, -8).
void RawBox2D::Place(b2Body* b) {
    float x = Uniform(rng_, kPlaceMinX, kPlaceMaxX);
    float y = Uniform(rng_, kPlaceMinY, kPlaceMaxY);
    float a = Uniform(rng_, 0, 360) * kDegToRad;
    b->SetTransform(b2Vec2(x, y), 0);
    // A shot flies along its own -x axis.
    b->SetLinearVelocity(b2Vec2(-std::cos(a) * setup_.bulletSpeed, -std::sin(a) * setup_.bulletSpeed));
}

void RawBox2D::Step() {
    StickAt stick = PlayerStick(steps_);
    ++steps_;
    b2Vec2 walk(stick.x * setup_.playerSpeed, stick.y * setup_.playerSpeed);
    if (motion_ == RawMotion::Velocity)
        player_->SetLinearVelocity(walk);
    else
        player_->SetTransform(player_->GetPosition() + kStep * walk, 0.0f);

    // Read after the player's move: with Teleport the monsters chase its new position, with
    // Velocity the one it still holds until the world steps.
    const b2Vec2 target = player_->GetPosition();
    for (b2Body* b : enemies_) {
        b2Vec2 d = target - b->GetPosition();
        float len = d.Length();
        bool walks = len > setup_.enemyReach;
        // Scales d to the walking speed: (3, 4) has length 5, so speed 3 gives (1.8, 2.4). A reach
        // of zero or more also keeps len from being zero here.
        if (walks) d *= setup_.enemySpeed / len;
        if (motion_ == RawMotion::Velocity) {
            b->SetLinearVelocity(walks ? d : b2Vec2(0, 0));
        } else {
            if (walks) b->SetTransform(b->GetPosition() + kStep * d, 0.0f);
            // Drops the velocity that collisions gave the monster in the last step, so that it
            // moves on by SetTransform and does not drift.
            b->SetLinearVelocity(b2Vec2(0, 0));
        }
    }
    for (b2Body* b : bullets_) {
        const b2Vec2& p = b->GetPosition();
        if (p.x < setup_.arenaMinX || p.x > setup_.arenaMaxX || p.y < setup_.arenaMinY || p.y > setup_.arenaMaxY)
            Place(b);
    }
    world_->Step(kStep, 8, 3);
}

}  // namespace bench
