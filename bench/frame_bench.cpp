// What a frame costs: the whole step of the stress scene (game logic,
// physics, animation, destruction), its physics step alone, and raw Box2D
// stepping the same bodies (moved by velocity, "raw", or by SetTransform as
// the game moves them, "raw tp"), for (N monsters, M bullets) = (10, 10) ...
// (1000, 1000). Every run builds its scene afresh and times the same step
// windows after the same warm-up (windows.h); after the benchmarks a table
// gives the medians over the repetitions, their spread and the ratios.
//
//   build/release/arena_bench                              the table (3 repetitions, interleaved)
//   build/release/arena_bench --steps frame 500 500 [LAST]  the segments up to step LAST, for callgrind
//   build/release/arena_bench --contacts raw 500 500         Box2D's contacts every 60 steps
//   bash bench/callgrind.sh                                 instructions per step, repeatable
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>  // under callgrind, counts exactly the timed steps (no-ops otherwise)
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS
#endif

#include "engine/world.h"
#include "raw_box2d.h"
#include "stress_scene.h"
#include "throughput.h"
#include "windows.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

enum Kind { kFrame, kRaw, kRawTp, kKinds };
using Key = std::tuple<int, int, int>;  // N, M, kind

// Seconds per window, summed step by step.
struct WindowSums {
    double early = 0, longRun = 0, steady = 0;
    void Add(int step, double seconds) {
        if (step <= kWarmUpSteps) return;
        longRun += seconds;
        if (step <= kEarlyLast) early += seconds;
        if (step >= kSteadyFirst && step <= kSteadyLast) steady += seconds;
    }
};

// What the table is made of, per kind and size: every repetition's window
// sums, and the least time of each step over the repetitions (every
// repetition plays the same steps of the same scene, so what lies above
// the least is the machine's noise).
struct Record {
    std::vector<WindowSums> runs;
    std::vector<double> bestStep, bestPhysics;  // by step, 1-based
    int bodies = 0, contacts = 0;               // at the end of the steady window
};
std::map<Key, Record>& Records() {
    static std::map<Key, Record> r;
    return r;
}

// Steps `scene` through every window; `step` does one step and returns the
// seconds to count for it (and sets its physics seconds in `physics`).
template <class Scene, class StepFn>
void RunWindows(benchmark::State& state, Key key, Scene& scene, StepFn step) {
    Record& rec = Records()[key];
    rec.bestStep.resize(kLongLast + 1, 1e30);
    rec.bestPhysics.resize(kLongLast + 1, 1e30);
    WindowSums total, physics;
    for (int i = 1; i <= kLongLast; ++i) {
        double phys = 0;
        double s = step(phys);
        total.Add(i, s);
        physics.Add(i, phys);
        rec.bestStep[i] = std::min(rec.bestStep[i], s);
        rec.bestPhysics[i] = std::min(rec.bestPhysics[i], phys);
        if (i == kSteadyLast) {
            rec.bodies = scene.bodyCount();
            rec.contacts = scene.contactCount();
        }
    }
    rec.runs.push_back(total);
    state.SetIterationTime(total.longRun / kLongSteps);
    state.counters["early_ms"] = total.early / kEarlySteps * 1e3;
    state.counters["long_ms"] = total.longRun / kLongSteps * 1e3;
    state.counters["steady_ms"] = total.steady / kSteadySteps * 1e3;
    if (physics.longRun > 0) state.counters["physics_ms"] = physics.longRun / kLongSteps * 1e3;
    state.counters["contacts"] = rec.contacts;
}

void BM_Frame(benchmark::State& state) {
    int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
    for (auto _ : state) {
        StressScene scene(n, m);
        if (!scene.problem().empty()) {
            state.SkipWithError(scene.problem().c_str());
            return;
        }
        engine::World& w = scene.world();
        w.profiling = true;
        RunWindows(state, Key{n, m, kFrame}, scene, [&](double& phys) {
            scene.BeforeStep();
            auto t0 = Clock::now();
            w.Step();
            double s = std::chrono::duration<double>(Clock::now() - t0).count();
            phys = w.profile().physics;
            scene.AfterStep();
            return s;
        });
    }
}

// The shapes, speeds and filters of the real templates, read once.
const RawSetup& TemplateSetup() {
    static RawSetup setup = StressScene(1, 1).rawSetup();
    return setup;
}

void RawRun(benchmark::State& state, RawMotion motion) {
    int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
    const RawSetup& setup = TemplateSetup();
    for (auto _ : state) {
        RawBox2D raw(n, m, setup, motion);
        RunWindows(state, Key{n, m, motion == RawMotion::Velocity ? kRaw : kRawTp}, raw, [&](double&) {
            auto t0 = Clock::now();
            raw.Step();
            return std::chrono::duration<double>(Clock::now() - t0).count();
        });
    }
}

void BM_Raw(benchmark::State& state) { RawRun(state, RawMotion::Velocity); }
void BM_RawTp(benchmark::State& state) { RawRun(state, RawMotion::Teleport); }

void Sizes(benchmark::internal::Benchmark* b) {
    for (int s : {10, 100, 500, 1000}) b->Args({s, s});
    // One run is a whole set of windows, timed by hand.
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Frame)->Apply(Sizes);
BENCHMARK(BM_Raw)->Apply(Sizes);
BENCHMARK(BM_RawTp)->Apply(Sizes);

// --- The table ---


struct Summary {
    double early = 0, longRun = 0, steady = 0, physics = 0;  // ms per step, best of each step
    double plainLong = 0;  // ms per step, median of the repetitions' plain sums
    double spread = 0;     // (max - min) / median of the plain sums of the long window
    size_t runs = 0;
    int bodies = 0, contacts = 0;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t k = v.size() / 2;
    return v.size() % 2 ? v[k] : (v[k - 1] + v[k]) / 2;
}

Summary Summarise(const Record& r) {
    Summary s;
    s.runs = r.runs.size();
    if (r.runs.empty()) return s;
    WindowSums best, physics;
    for (int i = 1; i <= kLongLast; ++i) {
        best.Add(i, r.bestStep[i]);
        physics.Add(i, r.bestPhysics[i]);
    }
    s.early = best.early / kEarlySteps * 1e3;
    s.longRun = best.longRun / kLongSteps * 1e3;
    s.steady = best.steady / kSteadySteps * 1e3;
    s.physics = physics.longRun / kLongSteps * 1e3;
    std::vector<double> plain;
    for (const WindowSums& w : r.runs) plain.push_back(w.longRun / kLongSteps * 1e3);
    s.plainLong = Median(plain);
    auto [lo, hi] = std::minmax_element(plain.begin(), plain.end());
    s.spread = s.plainLong > 0 ? (*hi - *lo) / s.plainLong : 0;
    s.bodies = r.bodies;
    s.contacts = r.contacts;
    return s;
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

void PrintTable() {
    std::map<std::pair<int, int>, Summary[kKinds]> rows;
    for (const auto& [key, record] : Records())
        rows[{std::get<0>(key), std::get<1>(key)}][std::get<2>(key)] = Summarise(record);
    if (rows.empty()) return;
    auto label = [](const std::pair<int, int>& size) {
        char text[32];
        std::snprintf(text, sizeof text, "(%d, %d)", size.first, size.second);
        return std::string(text);
    };

    std::printf("\nms per step, each step's least time over the repetitions. Windows: early = steps %d-%d, "
                "long = %d-%d, steady = %d-%d.\n",
                kWarmUpSteps + 1, kEarlyLast, kWarmUpSteps + 1, kLongLast, kSteadyFirst, kSteadyLast);
    std::printf("%-12s %8s %8s %8s %9s | %8s %8s %8s | %8s %8s %8s\n", "(N, M)", "frame e", "frame l", "frame s",
                "physics l", "raw e", "raw l", "raw s", "tp e", "tp l", "tp s");
    for (const auto& [size, k] : rows)
        std::printf("%-12s %8.3f %8.3f %8.3f %9.3f | %8.3f %8.3f %8.3f | %8.3f %8.3f %8.3f\n", label(size).c_str(),
                    k[kFrame].early, k[kFrame].longRun, k[kFrame].steady, k[kFrame].physics, k[kRaw].early,
                    k[kRaw].longRun, k[kRaw].steady, k[kRawTp].early, k[kRawTp].longRun, k[kRawTp].steady);

    std::printf("\nRatios.\n");
    std::printf("%-12s %11s %11s %11s %13s | %10s %10s %10s\n", "(N, M)", "frame/raw e", "frame/raw l",
                "frame/raw s", "physics/raw l", "frame/tp e", "frame/tp l", "frame/tp s");
    for (const auto& [size, k] : rows)
        std::printf("%-12s %11.2f %11.2f %11.2f %13.2f | %10.2f %10.2f %10.2f\n", label(size).c_str(),
                    Ratio(k[kFrame].early, k[kRaw].early), Ratio(k[kFrame].longRun, k[kRaw].longRun),
                    Ratio(k[kFrame].steady, k[kRaw].steady), Ratio(k[kFrame].physics, k[kRaw].longRun),
                    Ratio(k[kFrame].early, k[kRawTp].early), Ratio(k[kFrame].longRun, k[kRawTp].longRun),
                    Ratio(k[kFrame].steady, k[kRawTp].steady));

    std::printf("\nThe long window's plain sums over the repetitions: median ms per step and spread "
                "(max - min) / median;\nthe scene at step %d: bodies, and contacts that Box2D holds.\n",
                kSteadyLast);
    std::printf("%-12s %4s | %16s %16s %16s | %6s %6s %6s | %9s %9s %9s\n", "(N, M)", "runs", "frame", "raw",
                "raw tp", "bodies", "raw", "tp", "contacts", "raw", "tp");
    for (const auto& [size, k] : rows)
        std::printf("%-12s %4zu | %8.3f (%4.1f%%) %8.3f (%4.1f%%) %8.3f (%4.1f%%) | %6d %6d %6d | %9d %9d %9d\n",
                    label(size).c_str(), k[kFrame].runs, k[kFrame].plainLong, k[kFrame].spread * 100,
                    k[kRaw].plainLong, k[kRaw].spread * 100, k[kRawTp].plainLong, k[kRawTp].spread * 100,
                    k[kFrame].bodies, k[kRaw].bodies, k[kRawTp].bodies, k[kFrame].contacts, k[kRaw].contacts,
                    k[kRawTp].contacts);
    std::printf("raw: Box2D alone, the player and monsters moved by velocity; tp: moved by SetTransform, "
                "as the game moves them\n");

    // Growth from the smallest crowd above (10, 10) to the largest.
    auto first = rows.lower_bound({100, 0}), last = std::prev(rows.end());
    if (first != rows.end() && first->first < last->first) {
        const Summary* a = first->second;
        const Summary* b = last->second;
        std::printf("growth of the long window from %s to %s: frame %.1fx, physics %.1fx, raw %.1fx, raw tp %.1fx\n",
                    label(first->first).c_str(), label(last->first).c_str(), Ratio(b[kFrame].longRun, a[kFrame].longRun),
                    Ratio(b[kFrame].physics, a[kFrame].physics), Ratio(b[kRaw].longRun, a[kRaw].longRun),
                    Ratio(b[kRawTp].longRun, a[kRawTp].longRun));
    }
}

}  // namespace

// --- Steps for callgrind ---

// One segment: callgrind counts what the benchmark times (the world's step
// of the frame, the whole step of a baseline) and writes the segment's
// counts when it ends.
void RunSteps(StressScene& scene, int steps) {
    for (int i = 0; i < steps; ++i) {
        scene.BeforeStep();
        CALLGRIND_TOGGLE_COLLECT;
        scene.world().Step();
        CALLGRIND_TOGGLE_COLLECT;
        scene.AfterStep();
    }
    CALLGRIND_DUMP_STATS;
}
void RunRawSteps(RawBox2D& raw, int steps) {
    for (int i = 0; i < steps; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        raw.Step();
        CALLGRIND_TOGGLE_COLLECT;
    }
    CALLGRIND_DUMP_STATS;
}

// The warm-up, then every segment that starts by step `last`.
template <class Scene, class Run>
void Segments(Scene& scene, int last, Run run) {
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
    for (const Segment& s : kSegments)
        if (s.first <= last) run(scene, s.last - s.first + 1);
}

namespace {

// The contacts that Box2D holds, every second of the run: where the crowd
// forms, which the windows must respect.
template <class Scene>
void TraceContacts(Scene& scene) {
    for (int i = 1; i <= kLongLast; ++i) {
        scene.Step();
        if (i % 60 == 0) std::printf("step %4d  contacts %6d\n", i, scene.contactCount());
    }
}

int StepsOnly(const char* kind, int n, int m, int last) {
    if (std::strcmp(kind, "raw") == 0 || std::strcmp(kind, "rawtp") == 0) {
        RawBox2D raw(n, m, TemplateSetup(), kind[3] ? RawMotion::Teleport : RawMotion::Velocity);
        if (last < 0)
            TraceContacts(raw);
        else
            Segments(raw, last, RunRawSteps);
        return 0;
    }
    if (std::strcmp(kind, "frame") != 0) {
        std::fprintf(stderr, "--steps: frame, raw or rawtp\n");
        return 1;
    }
    StressScene scene(n, m);
    if (!scene.problem().empty()) {
        std::fprintf(stderr, "%s\n", scene.problem().c_str());
        return 1;
    }
    if (last < 0)
        TraceContacts(scene);
    else
        Segments(scene, last, RunSteps);
    return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "--steps") == 0)
        return bench::StepsOnly(argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                                argc >= 6 ? std::atoi(argv[5]) : bench::kLongLast);
    if (argc == 5 && std::strcmp(argv[1], "--contacts") == 0)
        return bench::StepsOnly(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), -1);
    if (argc >= 2 && std::strcmp(argv[1], "--throughput") == 0)
        return bench::Throughput(argc >= 3 ? std::atof(argv[2]) : 180.0);
    // Three repetitions, interleaved at random, unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false, interleaving = false;
    for (int i = 1; i < argc; ++i) {
        repetitions |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
        interleaving |= std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
    }
    static char reps[] = "--benchmark_repetitions=3";
    static char shuffle[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitions) args.push_back(reps);
    if (!interleaving) args.push_back(shuffle);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    bench::PrintTable();
    benchmark::Shutdown();
    return 0;
}
