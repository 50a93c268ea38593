// What a run looks like after a step, as one number: the determinism test
// compares runs step by step with it, and the pinned runs keep the number a
// seeded run must end on.
#pragma once

#include <cstdint>

#include "app/session.h"
#include "engine/world.h"

namespace testing_support {

// A hash of the game time and of every live object's name, tag, activity,
// position and rotation, in creation order.
uint64_t HashWorld(engine::World& world);

// Opens a headless session for `options` (made headless) that prints no log
// lines or errors. False, with the test failed, when it cannot open.
bool OpenQuietSession(app::Options options, app::Session& session);

}  // namespace testing_support
