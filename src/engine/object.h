// Scene objects: a name, a tag, a layer, an active flag, a transform and
// components. Objects belong to a World; code keeps ObjectRef / Ref<T>
// handles to them, never raw pointers across frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Component;
class World;
class Body;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    ObjectId id() const { return id_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::string& tag() const { return tag_; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Physics layer, an index into the project's layer list (0..31).
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Active flag of this object alone, and whether it and every parent are
    // active (only such objects run, draw and touch).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Templates and scene descriptions are objects too, kept apart: they
    // never run and are not found by the lookups.
    bool isPrototype() const { return prototype_; }

    // Transform. position() is the world position; the local values are
    // relative to the parent. Rotation is about z, in degrees.
    Vec3 position() const { return parent_ ? PositionUnderParent() : localPosition_; }
    void SetPosition(const Vec3& worldPosition);
    float rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }
    void SetRotation(float worldDegrees);
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);

    // Moves along the object's own axes (turned by its rotation).
    void Translate(const Vec3& delta);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Keeps the world position unless `keepWorld` is false.
    void SetParent(GameObject* parent, bool keepWorld = true);
    GameObject* FindChild(std::string_view path) const;  // "A/B/C" below this object
    std::string Path() const;                            // "Root/Child" for messages

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // The component of kind T on this object or, failing that, on the
    // nearest parent that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Adds a component made in code; on a live active object its Awake and
    // OnEnable run at once.
    template <class T>
    T& AddComponent();
    Component& AddComponent(std::unique_ptr<Component> component);

    // The physics body on this object, if any (kept here so that a position
    // set by code can move it).
    Body* body() const { return body_; }

    bool destroyRequested() const { return destroyRequested_; }
    bool persistent() const { return persistent_; }

private:
    friend class World;
    friend class Body;
    friend class Behaviour;
    friend class Physics;

    void PropagateActive(bool parentActive);
    void NotifyMoved();
    Vec3 PositionUnderParent() const;

    World* world_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the object goes live
    bool prototype_ = false;
    bool live_ = false;
    bool awoken_ = false;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Body* body_ = nullptr;
    size_t liveIndex_ = 0;  // place in the world's list, for a quick removal
};

inline ObjectRef::ObjectRef(const GameObject* object) : id_(object ? object->id() : ObjectId{}) {}

}  // namespace engine

#include "engine/component.h"

namespace engine {

template <class T>
Ref<T>::Ref(T* component)
    : id_(component ? component->gameObject().id() : ObjectId{}), ptr_(component) {}

template <class T>
T& GameObject::AddComponent() {
    const ClassInfo* info = FindClassInfo(typeid(T));
    if (!info) RaiseFault("component class not registered");
    auto c = std::make_unique<T>();
    c->info_ = info;
    return static_cast<T&>(AddComponent(std::move(c)));
}

}  // namespace engine
