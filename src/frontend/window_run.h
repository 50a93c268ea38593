// The game in a window: SDL2 drawing, sound and input around the world's
// fixed steps.
#pragma once

#include "app/options.h"
#include "app/session.h"

namespace frontend {

// Runs until the window closes or the game quits; returns the exit code.
int RunWindow(app::Session& session, const app::Options& options);

}  // namespace frontend
