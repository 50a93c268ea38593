// Command-line options of the `arena` executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;              // empty: found (see FindDataDir)
    std::optional<uint64_t> seed;     // none: drawn from the clock, and printed
    std::optional<uint64_t> frames;   // run this many steps, then exit
    std::optional<double> seconds;    // or this many seconds (at 60 steps per second)
    int startLevel = 0;               // development: the first level of a run (0: normal)
    std::string scene;                // development: the first scene (default: the scene list's first)
    std::string inputScript;          // JSON input script
    bool play = false;                // press the main menu's play button on the first step
    bool bot = false;                 // the autopilot plays (instead of an input script)
    std::string logFile;              // game log lines (default: standard output)
    std::string stateFile;            // JSON dump of every object at exit
    std::string recordFile;           // the run's input as an input script, written at exit
    std::string prefsDir;             // the player's preferences folder (default: the user's in a window, none headless)
    std::string screenshotFile;       // window: the last frame as PNG
    std::string deviceScript;         // window: recorded finger and mouse events to play
    int width = 1280, height = 720;   // window size
    bool sizeGiven = false;           // --size was given
    bool help = false;
};

// The longest run that --frames and --seconds ask for: about 16 weeks of
// play, far beyond any soak, and a count that no clock overflows.
constexpr double kMaxRunSeconds = 1.0e7;
constexpr uint64_t kMaxRunFrames = 600000000;

// Parses argv; returns "" or the problem. Options that do nothing in the
// chosen mode (the window's with --headless) are refused, not ignored.
std::string ParseOptions(int argc, char** argv, Options& out);
std::string Usage();

// The data folder: `given` when set, else "data" in the working directory,
// beside the executable or in the source tree it was built from.
std::string FindDataDir(const std::string& given, const char* argv0);

// Steps to run for the options (--frames 0 runs none); without --frames or
// --seconds there is no limit: the largest count.
uint64_t StepLimit(const Options& o);

}  // namespace app
