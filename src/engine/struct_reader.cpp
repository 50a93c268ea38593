// Reading plain data structs (see struct_reader.h).
#include "engine/struct_reader.h"

#include "engine/assets.h"

namespace engine {

// Runs the resolver at once instead of queueing it; the text it returns is not used.
void PlainContext::Defer(std::function<std::string()> resolve) { resolve(); }

// One empty set, built on first use and shared by all plain contexts, so the returned reference
// stays valid after the context is gone.
const Assets& PlainContext::assets() {
    static const Assets none;
    return none;
}

void StructReader::Fail(const Json& at, const std::string& problem) const {
    throw DataError{DataMessage(doc_.file, doc_.LineOf(at), place_, field_, problem), field_, problem};
}

void StructReader::FailAt(const Json& at, const std::string& field, const std::string& problem) const {
    // "states" + "[2]" -> "states[2]", "axis" + ".Horizontal", "choose" + "x" -> "choose.x".
    std::string step = !field.empty() && field[0] == '.' ? field.substr(1) : field;
    // Works on a copy, so field_ keeps its value; an empty `field` leaves the path as Fail would
    // report it.
    std::string path = field_;
    if (!step.empty()) {
        if (!path.empty() && step[0] != '[') path += '.';
        path += step;
    }
    throw DataError{DataMessage(doc_.file, doc_.LineOf(at), place_, path, problem), path, problem};
}

}  // namespace engine
