/*
 * Turns engine callbacks into log lines that begin with the name of the object they happened to,
 * and gives a body one push at the start. RegisterDemoClasses hands the three behaviours to the
 * class registry, and their Describe functions supply the names, field and operation they are
 * known by there.
 */
#include "app/demo_behaviours.h"

#include "engine/world.h"

namespace app {

void DemoKick::Describe(engine::ClassBuilder<DemoKick>& c) {
    c.Name("DemoKick");
    c.Field("impulse", &DemoKick::impulse);
}

void DemoKick::Start() {
    // An object without a body gets no push, but the line below is logged all the same.
    if (engine::Body* b = gameObject().body()) b->AddImpulse(impulse);
    log().Line(gameObject().name() + ": kicked");
}

void DemoContactLogger::Describe(engine::ClassBuilder<DemoContactLogger>& c) { c.Name("DemoContactLogger"); }

void DemoContactLogger::OnTriggerEnter(const engine::Contact& c) {
    log().Line(gameObject().name() + ": trigger enter " + c.other->name());
}

void DemoContactLogger::OnTriggerExit(const engine::Contact& c) {
    log().Line(gameObject().name() + ": trigger exit " + c.other->name());
}

void DemoContactLogger::OnCollisionEnter(const engine::Contact& c) {
    log().Line(gameObject().name() + ": collision " + c.other->name());
}

void DemoEventLogger::Describe(engine::ClassBuilder<DemoEventLogger>& c) {
    c.Name("DemoEventLogger");
    c.Operation("Beat", &DemoEventLogger::Beat);
}

void DemoEventLogger::Beat(int n) { log().Line(gameObject().name() + ": event Beat " + std::to_string(n)); }

void RegisterDemoClasses() {
    engine::ClassRegistry::Register<DemoKick>();
    engine::ClassRegistry::Register<DemoContactLogger>();
    engine::ClassRegistry::Register<DemoEventLogger>();
}

}  // namespace app
