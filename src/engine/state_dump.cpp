/*
 * Turns objects into JSON by walking each component's class description, so a field declared in a
 * Describe shows up in the dump with no change here. DumpWorld adds the clocks and the scene name
 * and calls DumpObject for each live object, inactive ones included.
 */
#include "engine/state_dump.h"

#include <map>

#include "engine/class_info.h"
#include "engine/world.h"

namespace engine {

Json DumpObject(const GameObject& o) {
    Json j;
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["active"] = o.activeInHierarchy();
    Vec3 p = o.position();
    j["position"] = Json::array({p.x, p.y, p.z});
    j["rotation"] = o.rotation();
    if (o.parent()) j["parent"] = o.parent()->name();
    Json comps = Json::object();
    std::map<std::string, int> seen;
    for (const auto& c : o.components()) {
        const ClassInfo& info = c->classInfo();
        Json f = Json::object();
        for (const FieldInfo& field : info.fields) f[field.name] = field.dump(*c);
        if (info.extra) {
            // Extra values are merged after the declared fields, so an extra with the same key
            // replaces the field's value.
            Json extra = info.extra(*c);
            for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
        }
        // The key is written just for a disabled behaviour; without it the component is enabled or
        // is no behaviour.
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) f["enabled"] = false;
        int n = ++seen[info.name];
        comps[n == 1 ? info.name : info.name + "#" + std::to_string(n)] = std::move(f);
    }
    j["components"] = std::move(comps);
    return j;
}

Json DumpWorld(World& world) {
    Json j;
    j["frame"] = world.frame();
    j["time"] = world.time();
    j["unscaledTime"] = world.unscaledTime();
    j["timeScale"] = world.timeScale();
    j["scene"] = world.sceneName();
    Json objects = Json::array();
    for (GameObject* o : world.LiveObjects()) objects.push_back(DumpObject(*o));
    j["objects"] = std::move(objects);
    return j;
}

}  // namespace engine
