// What a frame costs: the whole step of the stress scene (game logic,
// physics, animation, destruction), its physics step alone, and raw Box2D
// stepping the same bodies, for (N monsters, M bullets) = (10, 10) ...
// (1000, 1000). After the benchmarks a table gives the ratios.
//
//   build/release/arena_bench                         the table (Google Benchmark)
//   build/release/arena_bench --steps frame 500 500 600   run 600 steps only (for callgrind)
//   bash bench/callgrind.sh                           instructions per step, repeatable
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "raw_box2d.h"
#include "stress_scene.h"
#include "throughput.h"

namespace bench {

struct Figures {
    double frameMs = 0, physicsMs = 0, rawMs = 0, teleportMs = 0;
};
static std::map<std::pair<int, int>, Figures>& Table() {
    static std::map<std::pair<int, int>, Figures> t;
    return t;
}

constexpr int kWarmUp = 60;

static void BM_Frame(benchmark::State& state) {
    int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
    StressScene scene(n, m);
    if (!scene.problem().empty()) {
        state.SkipWithError(scene.problem().c_str());
        return;
    }
    for (int i = 0; i < kWarmUp; ++i) scene.Step();
    scene.world().profiling = true;
    double physics = 0;
    long steps = 0;
    for (auto _ : state) {
        scene.BeforeStep();
        auto t0 = std::chrono::steady_clock::now();
        scene.world().Step();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        physics += scene.world().profile().physics;
        ++steps;
        scene.AfterStep();
    }
    Figures& f = Table()[{n, m}];
    f.physicsMs = physics / static_cast<double>(steps) * 1e3;
    state.counters["physics_ms"] = f.physicsMs;
    state.counters["objects"] = static_cast<double>(scene.world().liveCount());
}

// The shapes of the real templates, read once.
static RawShape TemplateShapes() {
    static RawShape shapes = StressScene(1, 1).shapes();
    return shapes;
}

static void BM_RawBox2D(benchmark::State& state) {
    int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
    RawBox2D raw(n, m, TemplateShapes(), 1);
    for (int i = 0; i < kWarmUp; ++i) raw.Step();
    for (auto _ : state) raw.Step();
}

// The same, with the monsters moved as the game's chase moves them.
static void BM_RawBox2DTeleport(benchmark::State& state) {
    int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
    RawBox2D raw(n, m, TemplateShapes(), 1, RawMotion::Teleport);
    for (int i = 0; i < kWarmUp; ++i) raw.Step();
    for (auto _ : state) raw.Step();
}

static void Sizes(benchmark::internal::Benchmark* b) {
    for (int s : {10, 100, 500, 1000}) b->Args({s, s});
}

BENCHMARK(BM_Frame)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawBox2D)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawBox2DTeleport)->Apply(Sizes)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Collects the per-step times from the runs for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            std::string name = r.benchmark_name();
            int n = 0, m = 0;
            if (std::sscanf(name.c_str(), "BM_Frame/%d/%d", &n, &m) == 2)
                Table()[{n, m}].frameMs = r.GetAdjustedRealTime();
            else if (std::sscanf(name.c_str(), "BM_RawBox2DTeleport/%d/%d", &n, &m) == 2)
                Table()[{n, m}].teleportMs = r.GetAdjustedRealTime();
            else if (std::sscanf(name.c_str(), "BM_RawBox2D/%d/%d", &n, &m) == 2)
                Table()[{n, m}].rawMs = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

static void PrintTable() {
    std::printf("\n%-12s %10s %11s %8s %13s %12s %15s %16s\n", "(N, M)", "frame ms", "physics ms", "raw ms",
                "raw tp ms", "frame / raw", "physics / raw", "frame / raw tp");
    for (const auto& [key, f] : Table()) {
        if (f.rawMs <= 0) continue;
        char label[32];
        std::snprintf(label, sizeof label, "(%d, %d)", key.first, key.second);
        std::printf("%-12s %10.3f %11.3f %8.3f %13.3f %12.2f %15.2f %16.2f\n", label, f.frameMs, f.physicsMs,
                    f.rawMs, f.teleportMs, f.frameMs / f.rawMs, f.physicsMs / f.rawMs,
                    f.teleportMs > 0 ? f.frameMs / f.teleportMs : 0.0);
    }
    std::printf("raw: monsters moved by velocity; raw tp: moved by SetTransform, as the game's chase moves them\n");
}

// Kept out of line so that callgrind can count exactly these steps
// (--toggle-collect=bench::RunSteps*).
[[gnu::noinline]] void RunSteps(StressScene& scene, int steps) {
    for (int i = 0; i < steps; ++i) scene.Step();
}
[[gnu::noinline]] void RunRawSteps(RawBox2D& raw, int steps) {
    for (int i = 0; i < steps; ++i) raw.Step();
}

static int StepsOnly(const char* kind, int n, int m, int steps) {
    if (std::strcmp(kind, "raw") == 0) {
        RawBox2D raw(n, m, TemplateShapes(), 1);
        for (int i = 0; i < kWarmUp; ++i) raw.Step();
        RunRawSteps(raw, steps);
        return 0;
    }
    StressScene scene(n, m);
    if (!scene.problem().empty()) {
        std::fprintf(stderr, "%s\n", scene.problem().c_str());
        return 1;
    }
    for (int i = 0; i < kWarmUp; ++i) scene.Step();
    RunSteps(scene, steps);
    return 0;
}

}  // namespace bench

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--steps") == 0)
        return bench::StepsOnly(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if (argc >= 2 && std::strcmp(argv[1], "--throughput") == 0)
        return bench::Throughput(argc >= 3 ? std::atof(argv[2]) : 180.0);
    benchmark::Initialize(&argc, argv);
    bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::PrintTable();
    benchmark::Shutdown();
    return 0;
}
