/*
 * Faults are thrown by value, taking over the message string.
 */
#include "engine/fault.h"

namespace engine {

void RaiseFault(std::string what) { throw PlatformFault{std::move(what)}; }

}  // namespace engine
