// Window runs of the `arena` executable go to its sibling `arena-window`,
// the same program built with the SDL2 frontend: `arena` itself links no
// SDL, so headless runs (tests, benchmarks, soak runs, the bot) load none of
// SDL's libraries and start in half the time.
#pragma once

namespace app {

// Replaces this process by `name` from the directory of this executable,
// with the same arguments. Returns only when that fails, with the exit code
// after printing why.
int RunWindowExecutable(const char* name, char** argv);

}  // namespace app
