// Records what another input source (the bot, the window's devices) feeds,
// as an input script that plays the run again: every change of the named
// axes and buttons and every UI press, at the time of its step.
#pragma once

#include <string>
#include <vector>

#include "app/input_script.h"

namespace app {

class InputRecorder : public engine::InputSource {
public:
    InputRecorder(engine::InputSource& inner, std::vector<std::string> axes, std::vector<std::string> buttons);
    void Feed(engine::Input& input, uint64_t frame, double unscaledTime) override;

    const std::vector<ScriptEvent>& events() const { return events_; }
    // The events as the JSON of an input script.
    engine::Json ToJson() const;

private:
    engine::InputSource& inner_;
    std::vector<std::string> axes_, buttons_;
    std::vector<float> lastAxes_;
    std::vector<bool> lastButtons_;
    std::vector<ScriptEvent> events_;
};

}  // namespace app
