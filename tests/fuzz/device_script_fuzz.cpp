// libFuzzer target: a device script (recorded fingers, mouse, keys and the
// app's background), read as `--devices` reads it. A refusal is the usual
// end; a crash, a library exception or a hang is a finding.
#include <cstdint>
#include <string>

#include "frontend/logic/device_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<frontend::DeviceEvent> events;
    try {
        frontend::ParseDeviceScript(engine::ParseDocument(text, "devices.json"), events);
    } catch (const engine::DataError&) {
    }
    return 0;
}
