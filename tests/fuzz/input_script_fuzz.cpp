// libFuzzer target: an input script, read as `--input` reads it, then fed
// to an input state step by step for two seconds. A refusal is the usual
// end; a crash, a library exception or a hang is a finding.
#include <cstdint>
#include <string>

#include "app/input_script.h"
#include "engine/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const app::ScriptNames names{{"Horizontal", "Vertical"}, {"Attack", "Change"}, {"PlayButton", "QuitButton"}};
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptEvent> events;
    try {
        if (!app::ParseInputScript(engine::ParseDocument(text, "script.json"), names, events).empty()) return 0;
    } catch (const engine::DataError&) {
        return 0;
    }
    app::ScriptedInput script(std::move(events));
    engine::Input input;
    input.SetSource(&script);
    for (uint64_t frame = 1; frame <= 120; ++frame) {
        input.BeginStep(frame, static_cast<double>(frame) / 60.0);
        input.EndStep();
    }
    return 0;
}
