// Behaviours of the engine demo (data/demo): they write what the engine
// does into the log, so a headless run shows contacts and animation events.
#pragma once

#include "engine/class_info.h"
#include "engine/physics.h"

namespace app {

// Gives its object's body one impulse when it first runs.
class DemoKick : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<DemoKick>& c);
    engine::Vec2 impulse{10, 0};
    void Start() override;
};

// Logs every contact of its object: "Sensor: trigger enter Ball".
class DemoContactLogger : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<DemoContactLogger>& c);
    void OnTriggerEnter(const engine::Contact& c) override;
    void OnTriggerExit(const engine::Contact& c) override;
    void OnCollisionEnter(const engine::Contact& c) override;
};

// An operation for animation events: logs "Lamp: event Beat 3".
class DemoEventLogger : public engine::Behaviour {
public:
    static void Describe(engine::ClassBuilder<DemoEventLogger>& c);
    void Beat(int n);
};

void RegisterDemoClasses();

}  // namespace app
