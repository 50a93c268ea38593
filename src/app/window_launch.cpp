// Hands a window run from the headless `arena` to `arena-window` beside it,
// so that headless runs (tests, the soak, the bench) load no SDL at all.
#include "app/window_launch.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/session.h"

namespace app {

namespace {
// This executable's directory, from the kernel (argv[0] may be a bare name
// found on PATH); argv[0]'s own directory when that is not available.
std::string OwnDirectory(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string path = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}
}  // namespace

int RunWindowExecutable(const char* name, char** argv) {
    std::string path = OwnDirectory(argv[0]) + "/" + name;
    execv(path.c_str(), argv);
    std::fprintf(stderr, "arena: cannot start the window (%s): %s; --headless runs without it\n", path.c_str(),
                 std::strerror(errno));
    return kExitUsage;
}

}  // namespace app
