// Handles to scene objects: {index, generation}. A handle whose object has
// been destroyed tests as absent; generation 0 is never issued, so a
// default handle is absent too.
//
// The slot table is shared by every world in the process, and generations
// are never reused, so a handle kept in a static (a singleton's instance)
// from an earlier world or an earlier scene tests absent instead of
// pointing at whatever took its place.
#pragma once

#include <cstdint>

namespace engine {

class GameObject;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const ObjectId& o) const { return index == o.index && generation == o.generation; }
    bool operator!=(const ObjectId& o) const { return !(*this == o); }
};

namespace slots {

// Registers a live object and returns its new handle.
ObjectId Acquire(GameObject* object);

// Frees the slot: every handle to it tests absent from now on.
void Release(ObjectId id);

// The object, or null when the handle is absent.
GameObject* Resolve(ObjectId id);

}  // namespace slots

}  // namespace engine
