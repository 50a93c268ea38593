// Components and behaviours. A component is a part of a scene object (the
// built-ins: body, collider, animator, sprite, sound source, UI widgets);
// a behaviour is a component of the game with hooks that the frame loop
// calls. See world.h for the frame order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class GameObject;
class World;
struct ClassInfo;
struct Contact;
class Routine;
class Log;
class Random;
class Input;

// The argument of a named operation: none, int, float, string or 3-vector.
using Arg = std::variant<std::monostate, int, float, std::string, Vec3>;

// The registered class of a C++ type, or null (see class_info.h).
const ClassInfo* FindClassInfo(std::type_index type);

// Identifies a started timed routine, for StopRoutine. 0 is none.
using RoutineId = uint64_t;

class Component {
public:
    Component() = default;
    // Copies are made only from templates (which never ran): the copy gets
    // the values, not the owner.
    Component(const Component& o) : info_(o.info_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    World& world() const;
    const ClassInfo& classInfo() const { return *info_; }
    const std::string& className() const;

    // Lifecycle, called by the world: Awake when the object first goes live
    // and active, OnEnable / OnDisable at every activation change (and
    // OnDisable before destruction), OnDestroy when the object is freed.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // A behaviour of the game (the frame loop calls its hooks), not a
    // built-in. A plain flag: the frame loop asks it of every component.
    bool isBehaviour() const { return behaviour_; }

protected:
    bool behaviour_ = false;  // set by Behaviour's constructors

private:
    friend class GameObject;
    friend class World;
    friend struct ClassRegistry;
    GameObject* owner_ = nullptr;
    const ClassInfo* info_ = nullptr;
};

// A behaviour of the game. All hooks are optional. A disabled behaviour
// gets no per-frame calls and no contacts; its routines and delayed calls
// run on.
class Behaviour : public Component {
public:
    Behaviour() { behaviour_ = true; }
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) { behaviour_ = true; }

    virtual void Start() {}
    // The base versions only note that the class has none, so the frame
    // loop leaves the behaviour out from then on; an override never calls
    // them.
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Whether Start has run (contacts wait for it, see physics.h).
    bool started() const { return started_; }

    // --- Conveniences for game code; each forwards to the world. ---

    Log& log() const;
    Random& random() const;
    Input& input() const;

    // Game time in seconds since the application started (scaled), and
    // this step's game time.
    double time() const;
    float deltaTime() const;

    // Delayed and repeating calls of this behaviour's own named operations.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float first, float interval);
    void CancelInvoke(std::string_view op);
    bool IsInvoking(std::string_view op) const;

    // Starts a timed routine of this behaviour; it runs at once up to its
    // first wait and ends with its object.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Sends a message to every behaviour of `target` that has the
    // operation; reports a platform error when nobody answers.
    void SendMessage(const ObjectRef& target, std::string_view op, Arg arg = {});

    GameObject* Instantiate(const ObjectRef& prototype);
    GameObject* Instantiate(const ObjectRef& prototype, const Vec3& position, float rotation);
    void Destroy(const ObjectRef& object, float delay = 0.0f);

    // Lookups return handles: absent when nothing is found, and a fault
    // (not a crash) when used anyway: FindWithTag("Player")->GetComponent<T>().
    ObjectRef FindWithTag(std::string_view tag) const;
    std::vector<ObjectRef> FindAllWithTag(std::string_view tag) const;
    ObjectRef Find(std::string_view name) const;

private:
    friend class World;
    friend class Scheduler;
    bool enabled_ = true;
    bool started_ = false;
    bool hasUpdate_ = true;      // until the base Update runs
    bool hasLateUpdate_ = true;  // until the base LateUpdate runs
    int scheduled_ = 0;      // delayed calls and routines pending, to skip scans
    size_t listIndex_ = 0;   // place in the world's update list
};

// The component as a behaviour, or null for a built-in.
inline Behaviour* AsBehaviour(Component* c) { return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr; }

}  // namespace engine
