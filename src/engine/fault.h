// Platform faults: what the engine raises when a behaviour uses an absent
// handle, indexes past a level-data array or calls a named operation with an
// argument of the wrong kind. The frame loop catches them around every call
// into a behaviour, reports each once and goes on with the next call.
// Game code never throws; it only triggers these by such mistakes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct PlatformFault {
    std::string what;
};

[[noreturn]] void RaiseFault(std::string what);

// Checked element access for level-data arrays.
template <class T>
T& At(std::vector<T>& v, long long i) {
    if (i < 0 || static_cast<size_t>(i) >= v.size())
        RaiseFault("index " + std::to_string(i) + " outside an array of " + std::to_string(v.size()));
    return v[static_cast<size_t>(i)];
}

template <class T>
const T& At(const std::vector<T>& v, long long i) {
    if (i < 0 || static_cast<size_t>(i) >= v.size())
        RaiseFault("index " + std::to_string(i) + " outside an array of " + std::to_string(v.size()));
    return v[static_cast<size_t>(i)];
}

}  // namespace engine
