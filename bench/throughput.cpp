/*
 * Measures how fast the simulation runs with no window. It opens a headless session whose bot
 * plays from a fixed seed, then steps the world back to back with a steady clock around the loop
 * alone, so session setup is not timed. The figures for levels and deaths come afterwards from the
 * log lines kept in memory.
 */
#include "throughput.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/session.h"
#include "engine/audio.h"

namespace bench {

int Throughput(double seconds) {
    app::Options o;
    o.headless = true;
    o.dataDir = ARENA_SOURCE_DATA;
    o.seed = 7;
    o.bot = true;  // plays from the main menu on: pickups, aiming, shooting
    app::Session s;
    int code = 0;
    std::string problem = app::OpenSession(o, nullptr, s, code);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    engine::Log& log = s.world->log();
    log.lineStream = nullptr;
    log.errorStream = nullptr;
    log.keepLines = true;  // to count the levels played; a few kilobytes
    s.world->audio().recordPlays = false;

    // Sixty steps make one second of game time, and the cast drops a fraction: 0.99 gives 59
    // steps.
    long steps = static_cast<long>(seconds * 60.0);
    auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < steps; ++i) s.world->Step();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    int levels = 0, deaths = 0, highest = 0;
    for (const std::string& line : log.lines()) {
        int level = 0;
        if (std::sscanf(line.c_str(), "Level increased: %d", &level) == 1) {
            ++levels;
            if (level > highest) highest = level;
        }
        // The whole line must match; the comparison adds 1 or 0.
        deaths += line == "Player life<0";
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.0f s of game time in %.3f s of wall time: %.0f x real time\n", seconds, wall, seconds / wall);
    std::printf("levels played %d (highest %d), runs ended by death %d, platform errors %zu\n", levels, highest,
                deaths, log.errors().size());
    // Linux reports ru_maxrss in kilobytes, hence the single division by 1024.
    std::printf("peak memory (resident) %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

}  // namespace bench
