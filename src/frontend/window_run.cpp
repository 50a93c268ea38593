#include "frontend/window_run.h"

#include <cstdio>

namespace frontend {

int RunWindow(app::Session&, const app::Options&) {
    std::fprintf(stderr, "arena: the window is not built yet; run with --headless\n");
    return app::kExitUsage;
}

}  // namespace frontend
