// The browser build takes no screenshots (the page has no --screenshot and
// no SDL_image): asking for one is refused with a line, never a crash.
#include "frontend/screenshot.h"

namespace frontend {

std::string SaveScreenshot(SDL_Renderer*, const std::string& file) {
    if (file.empty()) return "";
    return "screenshots are not taken in the browser (" + file + ")";
}

}  // namespace frontend
