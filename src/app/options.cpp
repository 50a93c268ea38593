/*
 * Turns the command line into an Options value and answers the questions that follow from it:
 * where the data folder is and how many steps to run. ParseOptions checks each option as it meets
 * it and the combinations once all are read, and reports problems as text rather than by
 * exceptions. FindDataDir and StepLimit work from values it has already accepted.
 */
#include "app/options.h"

#include <cmath>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

std::string Usage() {
    return "usage: arena [--headless] [--data DIR] [--seed N] [--frames N | --seconds S]\n"
           "             [--start-level N] [--scene NAME] [--input FILE | --bot] [--play] [--log FILE] [--state FILE] [--record FILE]\n"
           "             [--prefs DIR] [--screenshot FILE] [--devices FILE] [--size WxH]\n";
}

// Takes plain digits alone, so "-1", "+5" and "7 " are refused. The limit of 19 digits keeps
// stoull from overflowing: nineteen nines are still below 2 to the power 64, about 1.8e19. On
// failure the output is left unset, so callers must test the result first.
static bool ParseUnsigned(const std::string& s, uint64_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 19) return false;
    out = std::stoull(s);
    return true;
}

std::string ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves the loop past it, so it is not read as an
        // option itself. False means the command line ended first.
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return "--data needs a folder";
        } else if (a == "--seed") {
            uint64_t n;
            if (!value(v) || !ParseUnsigned(v, n)) return "--seed needs a whole number";
            o.seed = n;
        } else if (a == "--frames") {
            uint64_t n;
            if (!value(v) || !ParseUnsigned(v, n)) return "--frames needs a whole number";
            if (n > kMaxRunFrames) return "--frames: at most " + std::to_string(kMaxRunFrames) + " steps";
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return "--seconds needs a number";
            try {
                size_t used = 0;
                double s = std::stod(v, &used);
                // A used count short of the length means trailing text, as in "5s". The negated
                // comparison also refuses NaN, for which every ordering comparison is false.
                if (used != v.size() || !(s >= 0.0) || !std::isfinite(s)) return "--seconds needs a number of 0 or more";
                // At 60 steps per second this limit equals kMaxRunFrames: 1e7 times 60 is
                // 600000000. It also keeps the rounding in StepLimit within range.
                if (s > kMaxRunSeconds) return "--seconds: at most 10000000 seconds";
                o.seconds = s;
            } catch (...) {
                // stod throws when the text has no number at the start or one too large for a
                // double.
                return "--seconds needs a number";
            }
        } else if (a == "--start-level") {
            uint64_t n;
            // The range is tested on the 64-bit value, before the cast to int could cut it.
            if (!value(v) || !ParseUnsigned(v, n) || n < 1 || n > 1000000) return "--start-level needs a level from 1";
            o.startLevel = static_cast<int>(n);
        } else if (a == "--scene") {
            if (!value(o.scene)) return "--scene needs a scene name";
        } else if (a == "--input") {
            if (!value(o.inputScript)) return "--input needs a file";
        } else if (a == "--log") {
            if (!value(o.logFile)) return "--log needs a file";
        } else if (a == "--state") {
            if (!value(o.stateFile)) return "--state needs a file";
        } else if (a == "--record") {
            if (!value(o.recordFile)) return "--record needs a file";
        } else if (a == "--prefs") {
            if (!value(o.prefsDir) || o.prefsDir.empty()) return "--prefs needs a folder";
        } else if (a == "--devices") {
            if (!value(o.deviceScript)) return "--devices needs a file";
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return "--screenshot needs a file";
        } else if (a == "--size") {
            if (!value(v)) return "--size needs WxH";
            size_t x = v.find('x');
            uint64_t w, h;
            // The missing x is tested first, because the substr calls need a real position.
            // "1280x720" splits into 1280 and 720, while "1280x720x2" leaves "720x2", which is not
            // a number.
            if (x == std::string::npos || !ParseUnsigned(v.substr(0, x), w) || !ParseUnsigned(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384)
                return "--size needs WxH, for example 1280x720";
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            // Kept apart from the numbers, since a size equal to the default would otherwise look
            // as if none had been given.
            o.sizeGiven = true;
        } else {
            return "unknown option " + a;
        }
    }
    // Combinations are checked after the loop because options may come in any order.
    if (o.frames && o.seconds) return "give --frames or --seconds, not both";
    if (o.bot && !o.inputScript.empty()) return "give --bot or --input, not both";
    if (o.headless) {
        if (!o.deviceScript.empty()) return "--devices plays finger and mouse events in the window: not with --headless";
        if (!o.screenshotFile.empty()) return "--screenshot saves the window's last frame: not with --headless";
        if (o.sizeGiven) return "--size sets the window's size: not with --headless";
    }
    return "";
}

std::string FindDataDir(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    // The error code overload makes a folder that cannot be examined count as absent instead of
    // throwing. A folder qualifies by holding project.json, not by its name alone.
    auto has = [&](const fs::path& p) { return fs::exists(p / "project.json", ec); };
    if (has("data")) return "data";
    if (argv0) {
        fs::path exe = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
        // Looks beside the executable and up to two folders above: for build/bin/arena that is
        // build/bin/data, build/data and then data next to build.
        for (fs::path p : {exe / "data", exe.parent_path() / "data", exe.parent_path().parent_path() / "data"})
            if (has(p)) return p.string();
    }
#ifdef ARENA_SOURCE_DATA
    if (has(ARENA_SOURCE_DATA)) return ARENA_SOURCE_DATA;
#endif
    // Nothing was found; the plain name is still returned, so the result is not proof that the
    // folder exists.
    return "data";
}

uint64_t StepLimit(const Options& o) {
    if (o.frames) return *o.frames;
    // Rounds to the nearest step: 2.5 seconds are 150 steps, and 0.51 seconds, 30.6 steps, become
    // 31.
    if (o.seconds) return static_cast<uint64_t>(std::llround(*o.seconds * 60.0));
    return UINT64_MAX;
}

}  // namespace app
