/*
 * Keeps each object's place in the tree, its transform and its active state. Only local position
 * and rotation are stored; world values are worked out through the parents on request, and the
 * setters convert back. Changes on a live object are passed on to its body and to the world.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/physics.h"
#include "engine/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    id_ = slots::Acquire(this);
}

GameObject::~GameObject() { slots::Release(id_); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Before the object is live only its own flag changes; activeInHierarchy_ stays as it was.
    if (!live_) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    PropagateActive(parentActive);
}

// Stops where the result is unchanged, so an inactive child keeps its whole branch off. Parents
// are activated before their children and deactivated after them.
void GameObject::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        world_->Activate(*this);
        for (GameObject* c : children_) c->PropagateActive(true);
    } else {
        for (GameObject* c : children_) c->PropagateActive(false);
        world_->Deactivate(*this);
    }
}

// Needs a parent. With the parent at (10, 0) turned 90 degrees, local (2, 0) gives world (10, 2).
Vec3 GameObject::PositionUnderParent() const {
    Vec3 p = parent_->position();
    Vec3 local = RotateZ(localPosition_, parent_->rotation());
    return {p.x + local.x, p.y + local.y, p.z + localPosition_.z};
}

void GameObject::SetPosition(const Vec3& worldPosition) {
    if (!parent_) {
        localPosition_ = worldPosition;
    } else {
        Vec3 p = parent_->position();
        // Undoes PositionUnderParent: the offset is turned back by the parent's rotation.
        Vec3 d = RotateZ(worldPosition - p, -parent_->rotation());
        localPosition_ = {d.x, d.y, worldPosition.z - p.z};
    }
    NotifyMoved();
}

void GameObject::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
    NotifyMoved();
}

void GameObject::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    NotifyMoved();
}

void GameObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    NotifyMoved();
}

void GameObject::Translate(const Vec3& delta) {
    Vec3 d = RotateZ(delta, rotation());
    SetPosition(position() + d);
}

void GameObject::NotifyMoved() {
    if (body_ && live_) body_->OnTransformSet();
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // Read before parent_ changes, since both values are computed through the old parent.
    Vec3 worldPos = position();
    float worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    if (live_) PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// The first child with a matching name wins; an empty path or "." gives this object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        if (part == ".") {
            next = at;
        } else {
            for (GameObject* c : at->children_)
                if (c->name_ == part) {
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        at = next;
        // Needed to end the loop: npos + 1 wraps to 0, so the path would never get shorter.
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // Taken before the move below empties the pointer.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Body*>(&c)) body_ = b;
    if (live_ && awoken_) world_->WakeComponent(c);
    return c;
}

}  // namespace engine
