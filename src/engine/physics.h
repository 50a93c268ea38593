// 2D physics on Box2D 2.4, with zero gravity (the game is seen from above).
//
// Body: dynamic, kinematic or static, with a mass; velocity, impulses and a
// kinematic flag that can change while playing. Collider: a circle or box
// fixture, solid or trigger, on its object's layer. A collider attaches to
// the body of its object or of the nearest parent (so a collider on a child
// moves with the object); without any body it gets a static one of its own.
//
// Box2D makes contacts only where one of the two bodies is dynamic. Contacts
// are recorded during the step and delivered after it to the behaviours of
// each collider's own object (Box2D forbids changes inside its callbacks).
// A behaviour gets its contacts only once its Start has run: one made in
// this step's Start (a boss the director places) that touches something
// at once has the contact held for it and delivered after its Start.
// Deactivating an object removes its fixtures (ending its contacts);
// activating it again inside an overlap begins a contact on the next step.
//
// A position set by code moves the body at once (Box2D's SetTransform), with
// one exception that changes no result: a dynamic body that only carries
// triggers (a shot) is carried to its new place by the next step, as a
// velocity for that step alone. Nothing pushes a trigger, so it ends where
// the code put it, but Box2D then sees it travel and keeps its broad-phase
// entry for several steps instead of re-inserting it at every move. A solid
// body at rest moved by code (a monster's chase step) is carried the same
// way: where nothing solid is in its way it ends exactly where the code put
// it; pressed into a crowd or a wall it ends where the solver stops it.
// Either way, right after the move, for the rest of the frame, the object
// stands where the code put it (queries see it there too).
//
// Continuous collision (Box2D's time of impact) is on only for the steps in
// which some solid body moves fast enough to pass through a solid shape
// (see Physics::Step).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/object.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

template <class T>
class ClassBuilder;
class Collider;

class Body : public Component {
public:
    static void Describe(ClassBuilder<Body>& c);

    // --- Level data ---
    std::string bodyType = "dynamic";  // "dynamic", "kinematic" or "static"
    float mass = 1.0f;             // kg; dynamic bodies only
    float linearDamping = 0.0f;    // 1/s; slows a pushed body by itself

    // --- Play ---
    Vec2 velocity() const;
    void SetVelocity(const Vec2& v);
    // An instantaneous change of momentum: the velocity changes by impulse / mass.
    void AddImpulse(const Vec2& impulse);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    float currentMass() const;

    // Called by the object when code sets its position or rotation.
    void OnTransformSet();

    b2Body* b2() { return Ensure(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend class Collider;
    b2Body* Ensure();
    void ApplyMass();
    bool CarriedByStep() const;
    void CancelMove();

    b2Body* body_ = nullptr;
    bool kinematic_ = false;
    bool kinematicSet_ = false;
    size_t registryIndex_ = 0;
    int solidFixtures_ = 0;      // triggers-only bodies have none
    bool movePending_ = false;   // a code move waits for the next step
    bool movedByStep_ = false;   // this step carried it: its object is already in place
    float moveX_ = 0, moveY_ = 0;
    float keptVx_ = 0, keptVy_ = 0;
    size_t pendingIndex_ = 0;
};

class Collider : public Component {
public:
    // --- Level data ---
    bool isTrigger = false;  // a trigger (sensor) reports overlaps and never pushes
    Vec2 offset;             // from the object's position

    // The body that carries this collider (its own or a parent's).
    Body* attachedBody() const { return attached_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual std::unique_ptr<b2Shape> MakeShape(const Vec2& center) const = 0;
    // Half the shape's thinnest width: a circle's radius, half a box's
    // shorter side.
    virtual float HalfThickness() const = 0;

private:
    friend class Physics;
    friend class Body;
    void Attach();
    void Detach();

    b2Fixture* fixture_ = nullptr;
    Body* attached_ = nullptr;
    b2Body* ownStatic_ = nullptr;  // when no body carries this collider
};

class CircleCollider : public Collider {
public:
    static void Describe(ClassBuilder<CircleCollider>& c);
    float radius = 0.5f;

protected:
    std::unique_ptr<b2Shape> MakeShape(const Vec2& center) const override;
    float HalfThickness() const override { return radius; }
};

class BoxCollider : public Collider {
public:
    static void Describe(ClassBuilder<BoxCollider>& c);
    Vec2 size{1.0f, 1.0f};  // full width and height

protected:
    std::unique_ptr<b2Shape> MakeShape(const Vec2& center) const override;
    float HalfThickness() const override { return 0.5f * (size.x < size.y ? size.x : size.y); }
};

// What a behaviour learns of a contact: the other collider, its object and
// the body that carries it.
struct Contact {
    ObjectRef other;
    Ref<Collider> otherCollider;
    Ref<Body> otherBody;

    const std::string& otherTag() const;
    bool CompareTag(std::string_view tag) const { return otherTag() == tag; }
};

class Physics {
public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Steps the simulation by dt seconds and copies moved bodies back to
    // their objects.
    void Step(float dt);
    // Delivers the contacts recorded since the last call.
    void DispatchContacts();

    // One collider (of an active object, on a layer of the mask) that lies
    // within the circle, or null.
    Collider* OverlapCircle(const Vec2& centre, float radius, LayerMask mask);

    // Whether two layers touch at all (default: every pair does).
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    b2World& b2() { return *world_; }
    size_t bodyCount() const { return bodies_.size(); }
    // Whether the last step ran with continuous collision.
    bool continuousLastStep() const { return continuous_; }

private:
    friend class Body;
    friend class Collider;
    class Listener;
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        bool begin;
        bool trigger;
    };
    // A contact waiting for its behaviour's Start.
    struct Held {
        Ref<Behaviour> behaviour;
        Contact contact;
        bool begin;
        bool trigger;
    };

    void Register(Body& b);
    void Unregister(Body& b);
    void AddPendingMove(Body& b);
    void RemovePendingMove(Body& b);
    // Moves still waiting for a step, done at once (for queries and paused steps).
    void TeleportPending(LayerMask mask);
    void Record(b2Fixture* a, b2Fixture* b, bool begin);
    uint16_t MaskFor(int layer) const;
    void Deliver(const Event& e, Collider& self, Collider& other);
    void Call(Behaviour& b, const Contact& contact, bool begin, bool trigger);
    void DeliverHeld();

    World& owner_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Body*> bodies_;
    std::vector<Body*> pendingMoves_;
    std::vector<Event> events_;
    std::vector<Event> delivering_;
    std::vector<Held> held_;
    uint32_t layerMask_[32];
    float thinnestSolid_ = 1e30f;  // half-thickness of the thinnest solid shape made so far
    bool continuous_ = true;
};

}  // namespace engine
