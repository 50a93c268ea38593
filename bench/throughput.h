// Headless throughput: seconds of game time per second of wall time of a
// scripted run of the first levels, and the peak memory of the process.
#pragma once

namespace bench {

// Runs `seconds` of game time from the main menu's play button on; prints
// the figures. Returns the exit code.
int Throughput(double seconds);

}  // namespace bench
