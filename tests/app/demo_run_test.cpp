// The engine demo driven through the executable's session: a body knocked by
// an impulse crosses a sensor and hits a wall; a lamp's clip fires an event.
#include <gtest/gtest.h>

#include "app/session.h"

TEST(DemoRun, ContactsAndEventsShowInTheLog) {
    app::Options o;
    o.headless = true;
    o.dataDir = ARENA_SOURCE_DATA "/demo";
    o.scene = "Physics";
    o.seed = 1;
    app::Session s;
    int code = 0;
    ASSERT_EQ(app::OpenSession(o, nullptr, s, code), "");
    s.world->log().keepLines = true;
    s.world->log().lineStream = nullptr;
    for (int i = 0; i < 120; ++i) s.world->Step();
    const engine::Log& log = s.world->log();
    for (const char* line : {"Ball: kicked", "Sensor: trigger enter Ball", "Sensor: trigger exit Ball",
                             "Wall: collision Ball", "Lamp: event Beat 3"})
        EXPECT_TRUE(log.Contains(line)) << line;
    int beats = 0;
    for (const std::string& l : log.lines()) beats += l == "Lamp: event Beat 3";
    EXPECT_EQ(beats, 4) << "twice a second for two seconds";
    EXPECT_TRUE(log.errors().empty());
}

TEST(DemoRun, BrokenDataGivesExitCodeTwo) {
    app::Options o;
    o.dataDir = "/nonexistent-data";
    app::Session s;
    int code = 0;
    EXPECT_EQ(app::OpenSession(o, nullptr, s, code), "/nonexistent-data/project.json: cannot open the file");
    EXPECT_EQ(code, app::kExitBadData);
}
