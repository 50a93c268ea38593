#include "engine/physics.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/class_info.h"
#include "engine/world.h"

namespace engine {

// --- Box2D contact listener: records only ---

class Physics::Listener : public b2ContactListener {
public:
    explicit Listener(Physics& p) : physics_(p) {}
    void BeginContact(b2Contact* c) override { physics_.Record(c->GetFixtureA(), c->GetFixtureB(), true); }
    void EndContact(b2Contact* c) override { physics_.Record(c->GetFixtureA(), c->GetFixtureB(), false); }

private:
    Physics& physics_;
};

static Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

Physics::Physics(World& world) : owner_(world), world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    listener_ = std::make_unique<Listener>(*this);
    world_->SetContactListener(listener_.get());
    world_->SetAllowSleeping(false);  // bodies moved by code must keep their contacts current
    for (uint32_t& m : layerMask_) m = 0xFFFFu;
}

Physics::~Physics() {
    world_->SetContactListener(nullptr);
    world_.reset();
}

void Physics::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 16 || b < 0 || b >= 16) return;
    if (collide) {
        layerMask_[a] |= 1u << b;
        layerMask_[b] |= 1u << a;
    } else {
        layerMask_[a] &= ~(1u << b);
        layerMask_[b] &= ~(1u << a);
    }
}

bool Physics::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 16 || b < 0 || b >= 16) return false;
    return (layerMask_[a] >> b) & 1u;
}

uint16_t Physics::MaskFor(int layer) const {
    return layer >= 0 && layer < 16 ? static_cast<uint16_t>(layerMask_[layer]) : 0;
}

void Physics::Register(Body& b) {
    b.registryIndex_ = bodies_.size();
    bodies_.push_back(&b);
}

void Physics::Unregister(Body& b) {
    size_t i = b.registryIndex_;
    if (i >= bodies_.size() || bodies_[i] != &b) return;
    bodies_[i] = bodies_.back();
    bodies_[i]->registryIndex_ = i;
    bodies_.pop_back();
}

void Physics::Record(b2Fixture* a, b2Fixture* b, bool begin) {
    Collider* ca = ColliderOf(a);
    Collider* cb = ColliderOf(b);
    if (!ca || !cb) return;
    events_.push_back({Ref<Collider>(ca), Ref<Collider>(cb), begin, a->IsSensor() || b->IsSensor()});
}

void Physics::AddPendingMove(Body& b) {
    b.pendingIndex_ = pendingMoves_.size();
    pendingMoves_.push_back(&b);
}

void Physics::RemovePendingMove(Body& b) {
    size_t i = b.pendingIndex_;
    if (i >= pendingMoves_.size() || pendingMoves_[i] != &b) return;
    pendingMoves_[i] = pendingMoves_.back();
    pendingMoves_[i]->pendingIndex_ = i;
    pendingMoves_.pop_back();
}

void Physics::TeleportPending(LayerMask mask) {
    for (size_t i = pendingMoves_.size(); i-- > 0;) {
        Body* b = pendingMoves_[i];
        bool inMask = mask.bits == ~0u;
        for (b2Fixture* f = b->body_->GetFixtureList(); f && !inMask; f = f->GetNext())
            if (Collider* c = ColliderOf(f)) inMask = mask.Contains(c->gameObject().layer());
        if (!inMask) continue;
        b->CancelMove();
        b->body_->SetTransform(b2Vec2(b->moveX_, b->moveY_), b->body_->GetAngle());
    }
}

// Whether a solid fixture of the body touched another solid one in the
// step just done: then the solver may have stopped or turned its move.
static bool TouchesSolid(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (c->IsTouching() && c->IsEnabled() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor())
            return true;
    }
    return false;
}

void Physics::Step(float dt) {
    if (dt <= 0.0f) {
        TeleportPending(LayerMask{~0u});
        return;
    }
    // Code moves travel as this step's velocity. A solid body that has a
    // speed of its own by now (a push since the move) is put in place at
    // once instead, and its speed moves it on from there.
    for (size_t i = pendingMoves_.size(); i-- > 0;) {
        Body* b = pendingMoves_[i];
        b2Body* body = b->body_;
        b2Vec2 v = body->GetLinearVelocity();
        bool resting = v.x == 0.0f && v.y == 0.0f;
        if (b->solidFixtures_ > 0 && !resting) {
            b->CancelMove();
            body->SetTransform(b2Vec2(b->moveX_, b->moveY_), body->GetAngle());
            continue;
        }
        b->keptVx_ = v.x;
        b->keptVy_ = v.y;
        b2Vec2 d(b->moveX_ - body->GetPosition().x, b->moveY_ - body->GetPosition().y);
        body->SetLinearVelocity(v + (1.0f / dt) * d);
        b->movePending_ = false;
        b->movedByStep_ = resting;  // else its own velocity moved it on: read it back
    }
    // Box2D's time of impact keeps a fast solid body from passing through a
    // solid shape within one step, at the cost of rescanning the contacts
    // for every impact. Without it a body that advances d per step can end
    // a step overlapping a shape of half-thickness h, which the next step
    // pushes out the near way while d stays below h (for two circles
    // moving toward each other, below the sum of their radii). So
    // continuous collision runs only in the steps where some solid body
    // advances more than half the half-thickness of the thinnest solid
    // shape made so far. In this game the walking bodies go at 3 to 5 units
    // a second (0.05 to 0.08 per 1/60 s step), a knockback throws them at
    // 5 to 10 (0.17 at most) and the thinnest solid shapes are 0.45 in
    // radius (the walls are 1 unit thick), so the steps run without it but
    // for the rare one in which several knockbacks add up to more than
    // 13.5 units a second.
    float fastest = 0.0f;
    for (Body* b : bodies_) {
        if (b->solidFixtures_ == 0) continue;
        const b2Body* body = b->body_;
        if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        fastest = std::max(fastest, body->GetLinearVelocity().LengthSquared());
    }
    float reach = std::sqrt(fastest) * dt;
    continuous_ = reach > 0.5f * thinnestSolid_;
    world_->SetContinuousPhysics(continuous_);
    world_->Step(dt, 8, 3);
    for (Body* b : pendingMoves_) {
        // Where nothing solid touched it, it went exactly the code's way.
        if (b->solidFixtures_ > 0 && TouchesSolid(b->body_)) b->movedByStep_ = false;
        b->body_->SetLinearVelocity(b2Vec2(b->keptVx_, b->keptVy_));
    }
    pendingMoves_.clear();
    // Moved bodies carry their objects along (z and rotation stay the object's).
    for (Body* b : bodies_) {
        b2Body* body = b->body_;
        if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        if (b->movedByStep_) {
            b->movedByStep_ = false;  // where the code put it, to the last bit
            continue;
        }
        GameObject& o = b->gameObject();
        const b2Vec2& p = body->GetPosition();
        Vec3 now = o.position();
        if (now.x == p.x && now.y == p.y) continue;
        if (!o.parent()) {
            o.localPosition_ = {p.x, p.y, now.z};
        } else {
            Body* saved = o.body_;
            o.body_ = nullptr;  // no echo back into Box2D
            o.SetPosition({p.x, p.y, now.z});
            o.body_ = saved;
        }
    }
}

void Physics::DispatchContacts() {
    if (!held_.empty()) DeliverHeld();
    if (events_.empty()) return;
    delivering_.clear();
    delivering_.swap(events_);  // contacts ended by the handlers wait for the next dispatch
    for (const Event& e : delivering_) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        Deliver(e, *a, *b);
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) continue;
        Deliver(e, *b, *a);
    }
    delivering_.clear();
}

void Physics::Deliver(const Event& e, Collider& self, Collider& other) {
    GameObject& o = self.gameObject();
    if (!o.activeInHierarchy()) return;  // inactive objects run nothing, contacts included
    Contact contact{ObjectRef(&other.gameObject()), Ref<Collider>(&other), Ref<Body>(other.attachedBody())};
    ObjectId id = o.id();
    for (size_t i = 0; i < o.components().size(); ++i) {
        if (!slots::Resolve(id)) return;
        Behaviour* b = AsBehaviour(o.components()[i].get());
        if (!b || !b->enabled()) continue;
        if (!b->started()) {
            held_.push_back({Ref<Behaviour>(b), contact, e.begin, e.trigger});
            continue;
        }
        Call(*b, contact, e.begin, e.trigger);
    }
}

void Physics::Call(Behaviour& b, const Contact& contact, bool begin, bool trigger) {
    Behaviour* p = &b;
    if (trigger && begin)
        owner_.Guard(b, "OnTriggerEnter", [&] { p->OnTriggerEnter(contact); });
    else if (trigger)
        owner_.Guard(b, "OnTriggerExit", [&] { p->OnTriggerExit(contact); });
    else if (begin)
        owner_.Guard(b, "OnCollisionEnter", [&] { p->OnCollisionEnter(contact); });
}

void Physics::DeliverHeld() {
    std::vector<Held> waiting;
    waiting.swap(held_);
    for (const Held& h : waiting) {
        Behaviour* b = h.behaviour.get();
        if (!b || !b->enabled() || !b->gameObject().activeInHierarchy()) continue;  // gone, or gets no contacts now
        if (!b->started()) {
            held_.push_back(h);
            continue;
        }
        Call(*b, h.contact, h.begin, h.trigger);
    }
}

namespace {

struct OverlapQuery : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    LayerMask mask;
    Collider* found = nullptr;

    bool ReportFixture(b2Fixture* f) override {
        Collider* c = ColliderOf(f);
        if (!c || !mask.Contains(c->gameObject().layer()) || !c->gameObject().activeInHierarchy()) return true;
        if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) return true;
        found = c;
        return false;
    }
};

}  // namespace

Collider* Physics::OverlapCircle(const Vec2& centre, float radius, LayerMask mask) {
    TeleportPending(mask);  // the query sees every body where the code put it
    OverlapQuery q;
    q.circle.m_radius = radius;
    q.circle.m_p.SetZero();
    q.xf.Set(b2Vec2(centre.x, centre.y), 0.0f);
    q.mask = mask;
    b2AABB box;
    box.lowerBound = b2Vec2(centre.x - radius, centre.y - radius);
    box.upperBound = b2Vec2(centre.x + radius, centre.y + radius);
    world_->QueryAABB(&q, box);
    return q.found;
}

const std::string& Contact::otherTag() const {
    static const std::string none;
    GameObject* o = other.get();
    return o ? o->tag() : none;
}

// --- Body ---

void Body::Describe(ClassBuilder<Body>& c) {
    c.Name("Body");
    c.Field("bodyType", &Body::bodyType);
    c.Field("mass", &Body::mass).Range(0, bounds::kMaxMass);
    c.Field("linearDamping", &Body::linearDamping).Range(0, 1000);  // below 0 it would speed bodies up without end
    c.Check([](const Body& b) -> std::string {
        if (b.bodyType != "dynamic" && b.bodyType != "kinematic" && b.bodyType != "static")
            return "bodyType: must be \"dynamic\", \"kinematic\" or \"static\"";
        if (b.bodyType == "dynamic" && !(b.mass > 0.0f)) return "mass: must be above 0 for a dynamic body";
        return "";
    });
}

b2Body* Body::Ensure() {
    if (body_) return body_;
    GameObject& o = gameObject();
    Physics& p = o.world().physics();
    b2BodyDef def;
    if (!kinematicSet_) kinematic_ = bodyType == "kinematic";
    def.type = bodyType == "static" ? b2_staticBody : (kinematic_ ? b2_kinematicBody : b2_dynamicBody);
    Vec3 pos = o.position();
    def.position.Set(pos.x, pos.y);
    def.angle = o.rotation() * kDegToRad;
    def.fixedRotation = true;  // seen from above: nothing spins from contacts
    def.linearDamping = linearDamping;
    def.allowSleep = false;
    def.enabled = o.activeInHierarchy();
    body_ = p.b2().CreateBody(&def);
    p.Register(*this);
    ApplyMass();
    return body_;
}

void Body::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    b2MassData md;
    md.mass = mass > 0.0f ? mass : 1.0f;
    md.center.SetZero();
    md.I = md.mass * 0.5f;
    body_->SetMassData(&md);
}

void Body::Awake() { Ensure(); }

void Body::OnEnable() {
    Ensure();
    // Code may have moved the object while it was inactive.
    OnTransformSet();
    body_->SetEnabled(true);
}

void Body::OnDisable() {
    if (!body_) return;
    if (movePending_) {
        CancelMove();
        body_->SetTransform(b2Vec2(moveX_, moveY_), body_->GetAngle());
    }
    body_->SetEnabled(false);
}

void Body::OnDestroy() {
    if (!body_) return;
    CancelMove();
    Physics& p = gameObject().world().physics();
    // Colliders still attached (on children) lose their fixtures with the body.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (Collider* c = ColliderOf(f)) {
            c->fixture_ = nullptr;
            c->attached_ = nullptr;
        }
    p.Unregister(*this);
    p.b2().DestroyBody(body_);
    body_ = nullptr;
    if (gameObject().body_ == this) gameObject().body_ = nullptr;
}

Vec2 Body::velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Body::SetVelocity(const Vec2& v) { Ensure()->SetLinearVelocity(b2Vec2(v.x, v.y)); }

void Body::AddImpulse(const Vec2& impulse) { Ensure()->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true); }

void Body::SetKinematic(bool kinematic) {
    kinematicSet_ = true;
    kinematic_ = kinematic;
    if (!body_ || bodyType == "static") return;
    body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    if (!kinematic) ApplyMass();
}

float Body::currentMass() const { return body_ ? body_->GetMass() : mass; }

bool Body::CarriedByStep() const {
    // Only where the step lands it where a teleport would, or where the
    // solver's answer is the one a solid body should get: a dynamic body,
    // nothing slows it, no turn, and within Box2D's largest move per step.
    // A solid one must be at rest (Step checks again when the step comes).
    if (body_->GetType() != b2_dynamicBody || !body_->GetFixtureList() || !body_->IsEnabled() ||
        linearDamping != 0.0f)
        return false;
    if (solidFixtures_ == 0) return true;
    b2Vec2 v = body_->GetLinearVelocity();
    return v.x == 0.0f && v.y == 0.0f;
}

void Body::CancelMove() {
    if (!movePending_) return;
    movePending_ = false;
    gameObject().world().physics().RemovePendingMove(*this);
}

void Body::OnTransformSet() {
    if (!body_) return;
    GameObject& o = gameObject();
    Vec3 p = o.position();
    float angle = o.rotation() * kDegToRad;
    if (CarriedByStep() && angle == body_->GetAngle()) {
        float dx = p.x - body_->GetPosition().x, dy = p.y - body_->GetPosition().y;
        if (dx * dx + dy * dy < 1.0f) {  // well inside Box2D's largest move per step (2 units)
            moveX_ = p.x;
            moveY_ = p.y;
            if (!movePending_) {
                movePending_ = true;
                o.world().physics().AddPendingMove(*this);
            }
            return;
        }
    }
    CancelMove();
    body_->SetTransform(b2Vec2(p.x, p.y), angle);
}

// --- Colliders ---

void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(); }
void Collider::OnDestroy() {
    Detach();
    if (ownStatic_) {
        gameObject().world().physics().b2().DestroyBody(ownStatic_);
        ownStatic_ = nullptr;
    }
}

void Collider::Attach() {
    if (fixture_) return;
    GameObject& o = gameObject();
    Physics& p = o.world().physics();
    attached_ = o.GetComponentInParent<Body>();
    b2Body* carrier;
    Vec2 center = offset;
    if (attached_) {
        carrier = attached_->Ensure();
        GameObject& bodyObject = attached_->gameObject();
        if (&bodyObject != &o) {
            // In the body's frame: the object's place relative to the body's object.
            Vec3 rel = RotateZ(o.position() - bodyObject.position(), -bodyObject.rotation());
            Vec3 off = RotateZ(Vec3{offset.x, offset.y, 0}, o.rotation() - bodyObject.rotation());
            center = {rel.x + off.x, rel.y + off.y};
        }
    } else {
        if (!ownStatic_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            Vec3 pos = o.position();
            def.position.Set(pos.x, pos.y);
            def.angle = o.rotation() * kDegToRad;
            ownStatic_ = p.b2().CreateBody(&def);
        }
        carrier = ownStatic_;
    }
    std::unique_ptr<b2Shape> shape = MakeShape(center);
    b2FixtureDef def;
    def.shape = shape.get();
    def.isSensor = isTrigger;
    def.density = 0.0f;  // the body's mass is set as a whole
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.filter.categoryBits = static_cast<uint16_t>(o.layer() >= 0 && o.layer() < 16 ? 1u << o.layer() : 0u);
    def.filter.maskBits = p.MaskFor(o.layer());
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = carrier->CreateFixture(&def);
    if (!isTrigger) p.thinnestSolid_ = std::min(p.thinnestSolid_, HalfThickness());
    if (attached_) {
        if (!isTrigger) ++attached_->solidFixtures_;
        attached_->ApplyMass();
    }
}

void Collider::Detach() {
    if (!fixture_) return;
    b2Body* carrier = fixture_->GetBody();
    bool solid = !fixture_->IsSensor();
    carrier->DestroyFixture(fixture_);  // ends its contacts (recorded for the next dispatch)
    fixture_ = nullptr;
    if (attached_) {
        if (solid && attached_->solidFixtures_ > 0) --attached_->solidFixtures_;
        attached_->ApplyMass();
    }
    attached_ = nullptr;
}

void CircleCollider::Describe(ClassBuilder<CircleCollider>& c) {
    c.Name("CircleCollider");
    c.Field("radius", &CircleCollider::radius).Within(bounds::Extent());
    c.Field("isTrigger", &CircleCollider::isTrigger);
    c.Field("offset", &CircleCollider::offset).Within(bounds::Coordinate());
}

std::unique_ptr<b2Shape> CircleCollider::MakeShape(const Vec2& center) const {
    auto s = std::make_unique<b2CircleShape>();
    s->m_radius = radius;
    s->m_p.Set(center.x, center.y);
    return s;
}

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) {
    c.Name("BoxCollider");
    c.Field("size", &BoxCollider::size).Within(bounds::Extent());
    c.Field("isTrigger", &BoxCollider::isTrigger);
    c.Field("offset", &BoxCollider::offset).Within(bounds::Coordinate());
}

std::unique_ptr<b2Shape> BoxCollider::MakeShape(const Vec2& center) const {
    auto s = std::make_unique<b2PolygonShape>();
    s->SetAsBox(size.x * 0.5f, size.y * 0.5f, b2Vec2(center.x, center.y), 0.0f);
    return s;
}

}  // namespace engine
