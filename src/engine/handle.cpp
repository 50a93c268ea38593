// The process-wide slot table behind object handles.
#include "engine/handle.h"

#include <vector>

namespace engine::slots {

namespace {

struct Slot {
    uint32_t generation = 0;
    GameObject* object = nullptr;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays unused
    std::vector<uint32_t> freeList;
    // One counter serves all slots, so a reused index comes with a new generation: {1, 1} may be
    // followed by {1, 2}, and the old handle no longer matches.
    uint32_t nextGeneration = 1;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

ObjectId Acquire(GameObject* object) {
    Table& t = table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    uint32_t generation = t.nextGeneration++;
    // Skips 0 on wrap-around, because Resolve takes generation 0 as absent.
    if (t.nextGeneration == 0) t.nextGeneration = 1;  // after 4 billion objects
    t.slots[index] = {generation, object};
    return {index, generation};
}

void Release(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    // A stale or repeated release stops here. Otherwise the index could enter the free list twice
    // and be handed to two objects at once.
    if (s.generation != id.generation) return;
    s = {};
    t.freeList.push_back(id.index);
}

GameObject* Resolve(ObjectId id) {
    Table& t = table();
    if (id.generation == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine::slots
