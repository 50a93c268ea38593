// Saving the frame just drawn as a PNG file (--screenshot), read back from
// the renderer before it is presented; works under a virtual display too.
#pragma once

#include <string>

#include <SDL.h>

namespace frontend {

// Returns "" or the problem.
std::string SaveScreenshot(SDL_Renderer* renderer, const std::string& file);

}  // namespace frontend
