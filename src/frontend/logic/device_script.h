// Recorded device events for the window: fingers, the mouse, keys and the
// app going to the background and back, at times in seconds since start;
// places in window coordinates from 0 to 1 (x right, y down, as the window
// has them). The window turns each into the SDL event a real device would
// send and handles it in the same batch as the events of that frame, so a
// run can check the touch, key and pause paths themselves:
//   [{"at": 1.0, "finger": "down", "id": 1, "x": 0.2, "y": 0.7},
//    {"at": 1.1, "finger": "move", "id": 1, "x": 0.3, "y": 0.7},
//    {"at": 3.0, "finger": "up", "id": 1},
//    {"at": 4.0, "mouse": "down", "x": 0.2, "y": 0.7},
//    {"at": 5.0, "app": "background"}, {"at": 5.0, "key": "down", "name": "Return"}, ...]
// Key names are SDL's ("Return", "Escape", "Down"). Events at the same time
// keep their order. An element with nothing but a "comment" is a note for
// the reader.
#pragma once

#include <string>
#include <vector>

#include "engine/json_document.h"

namespace frontend {

struct DeviceEvent {
    double at = 0.0;
    enum class Kind { Finger, Mouse, Key, App } kind = Kind::Finger;
    enum class Action { Down, Move, Up, Background, Foreground } action = Action::Down;
    int id = 0;  // the finger
    float x = 0.0f, y = 0.0f;
    std::string key;  // the key's SDL name
};

// Reads a script through the engine's typed reader; returns "" or the one
// line naming the file, the line, the event and the problem:
//   touch.json:4: event 2: x: must lie in 0..1, got 1.5
std::string ParseDeviceScript(const engine::JsonDocument& doc, std::vector<DeviceEvent>& out);
std::string LoadDeviceScript(const std::string& file, std::vector<DeviceEvent>& out);

}  // namespace frontend
