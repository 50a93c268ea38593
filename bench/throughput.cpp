#include "throughput.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "app/session.h"
#include "game/game_classes.h"

namespace bench {

int Throughput(double seconds) {
    app::Options o;
    o.headless = true;
    o.dataDir = ARENA_SOURCE_DATA;
    o.seed = 7;
    o.play = true;
    app::Session s;
    int code = 0;
    std::string problem = app::OpenSession(o, nullptr, s, code);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    s.world->log().lineStream = nullptr;
    s.world->log().keepLines = false;
    long steps = static_cast<long>(seconds * 60.0);
    auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < steps; ++i) s.world->Step();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("game time %.0f s in %.3f s of wall time: %.0f x real time; peak memory %.1f MB\n", seconds, wall,
                seconds / wall, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

}  // namespace bench
