// JSON dumps of objects and of the whole world, from the same field
// declarations that read the level data: what headless runs write with
// --state and what tests compare.
#pragma once

#include "engine/field_types.h"

namespace engine {

class World;
class GameObject;

// {"name", "tag", "active", "position", "rotation", "components": {"Class": {fields...}}}
// A second component of the same class is keyed "Class#2".
Json DumpObject(const GameObject& object);

// {"frame", "time", "unscaledTime", "timeScale", "scene", "objects": [...]}
// with every live object, in creation order.
Json DumpWorld(World& world);

}  // namespace engine
