// How long `--input` takes to read a long recording: a script of 200,000
// events (about two hours of play as --record writes it) parsed and checked.
#include <benchmark/benchmark.h>

#include "app/input_script.h"

namespace {

std::string Recording(int events) {
    engine::Json out = engine::Json::array();
    for (int i = 0; i < events; ++i) {
        engine::Json e;
        e["at"] = i * 0.02;
        switch (i % 4) {
            case 0: e["axis"] = {{"Horizontal", 0.5}, {"Vertical", -0.5}}; break;
            case 1: e["down"] = "Attack"; break;
            case 2: e["up"] = "Attack"; break;
            default: e["tap"] = "Change";
        }
        out.push_back(e);
    }
    return out.dump(1);
}

void BM_InputScriptLoad(benchmark::State& state) {
    const std::string text = Recording(static_cast<int>(state.range(0)));
    const app::ScriptNames names{{"Horizontal", "Vertical"}, {"Attack", "Change"}, {}};
    for (auto _ : state) {
        std::vector<app::ScriptEvent> events;
        std::string problem = app::ParseInputScript(engine::ParseDocument(text, "recording.json"), names, events);
        if (!problem.empty() || events.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("not read");
        benchmark::DoNotOptimize(events.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_InputScriptLoad)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
