// References between objects: handles that test as absent once their object
// is destroyed. Using an absent reference (->, *) is a platform fault, never
// undefined behaviour.
#pragma once

#include <string>

#include "engine/fault.h"
#include "engine/handle.h"

namespace engine {

class GameObject;

// A reference to a scene object.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT: a plain pointer converts, null gives absent
    explicit ObjectRef(ObjectId id) : id_(id) {}

    GameObject* get() const { return slots::Resolve(id_); }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* operator->() const { return Checked(); }
    GameObject& operator*() const { return *Checked(); }

    ObjectId id() const { return id_; }
    bool operator==(const ObjectRef& o) const { return id_ == o.id_; }
    bool operator!=(const ObjectRef& o) const { return id_ != o.id_; }

private:
    GameObject* Checked() const {
        GameObject* p = get();
        if (!p) RaiseFault("absent object reference");
        return p;
    }
    ObjectId id_;
};

// A reference to a component (a behaviour or a built-in) of a scene object.
// Components live exactly as long as their object, so the object's handle
// decides whether the pointer may be used.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: defined in object.h, where the owner is known

    T* get() const { return slots::Resolve(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    ObjectId id() const { return id_; }
    bool operator==(const Ref& o) const { return id_ == o.id_ && ptr_ == o.ptr_; }

private:
    T* Checked() const {
        T* p = get();
        if (!p) RaiseFault("absent component reference");
        return p;
    }
    ObjectId id_;
    T* ptr_ = nullptr;
};

}  // namespace engine
