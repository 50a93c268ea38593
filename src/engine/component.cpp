/*
 * Behaviours reach the engine through these forwarding calls: each goes from the component to its
 * owning object, then to that object's world, which supplies the log, input, clock, scheduler and
 * object lookups. Delayed calls and routines are handed to the scheduler together with the
 * behaviour itself, so they are started, queried and stopped per behaviour. All of this needs an
 * owner, which is still null inside a constructor.
 */
#include "engine/component.h"

#include "engine/class_info.h"
#include "engine/input.h"
#include "engine/world.h"

namespace engine {

World& Component::world() const { return owner_->world(); }

// The fallback is static because a reference is returned; it is used while no class info is set.
const std::string& Component::className() const {
    static const std::string unknown = "(unregistered)";
    return info_ ? info_->name : unknown;
}

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again runs no hook. The flag is stored before the hook runs, so a
    // hook that reads enabled() sees the new state.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject& o = gameObject();
    // Before the object has awoken, or while it is inactive in the hierarchy, only the flag
    // changes.
    if (!o.awoken_ || !o.activeInHierarchy()) return;
    World& w = world();
    if (enabled)
        w.Guard(*this, "OnEnable", [this] { OnEnable(); });
    else
        w.Guard(*this, "OnDisable", [this] { OnDisable(); });
}

Log& Behaviour::log() const { return world().log(); }
Random& Behaviour::random() const { return world().random(); }
Input& Behaviour::input() const { return world().input(); }
double Behaviour::time() const { return world().time(); }
float Behaviour::deltaTime() const { return world().deltaTime(); }

void Behaviour::Invoke(std::string_view op, float delay) { world().scheduler().Invoke(*this, op, delay, 0.0f, false); }

void Behaviour::InvokeRepeating(std::string_view op, float first, float interval) {
    world().scheduler().Invoke(*this, op, first, interval, true);
}

void Behaviour::CancelInvoke(std::string_view op) { world().scheduler().CancelInvoke(*this, op); }
bool Behaviour::IsInvoking(std::string_view op) const { return world().scheduler().IsInvoking(*this, op); }

RoutineId Behaviour::StartRoutine(Routine routine) { return world().scheduler().Start(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineId id) { world().scheduler().Stop(*this, id); }
void Behaviour::StopAllRoutines() { world().scheduler().StopAll(*this); }

void Behaviour::SendMessage(const ObjectRef& target, std::string_view op, Arg arg) {
    world().SendMessage(*target, op, arg);
}

GameObject* Behaviour::Instantiate(const ObjectRef& prototype) {
    GameObject* p = prototype.get();
    // RaiseFault throws, so the world is never handed a null template from here.
    if (!p) RaiseFault("absent template");
    return world().Instantiate(p);
}

GameObject* Behaviour::Instantiate(const ObjectRef& prototype, const Vec3& position, float rotation) {
    GameObject* p = prototype.get();
    if (!p) RaiseFault("absent template");
    return world().Instantiate(p, position, rotation);
}

void Behaviour::Destroy(const ObjectRef& object, float delay) { world().Destroy(*object, delay); }

ObjectRef Behaviour::FindWithTag(std::string_view tag) const { return ObjectRef(world().FindWithTag(tag)); }

std::vector<ObjectRef> Behaviour::FindAllWithTag(std::string_view tag) const {
    std::vector<ObjectRef> out;
    for (GameObject* o : world().FindAllWithTag(tag)) out.emplace_back(o);
    return out;
}

ObjectRef Behaviour::Find(std::string_view name) const { return ObjectRef(world().Find(name)); }

}  // namespace engine
