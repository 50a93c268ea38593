// The executable's options and outputs: options that do nothing in the
// chosen mode and runs too long to count are refused; an output that
// cannot be written (a full disc: /dev/full) turns a finished run's exit
// code into 3, with the file named, whichever output it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/options.h"
#include "app/session.h"

namespace {

std::string Parse(std::vector<const char*> args, app::Options& o) {
    args.insert(args.begin(), "arena");
    return app::ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), o);
}

}  // namespace

TEST(RunOptions, OptionsThatDoNothingAndUnboundedRunsAreRefused) {
    struct Case {
        std::vector<const char*> args;
        std::string problem;
    };
    const Case cases[] = {
        {{"--headless", "--devices", "d.json"}, "--devices plays finger and mouse events in the window: not with --headless"},
        {{"--headless", "--screenshot", "s.png"}, "--screenshot saves the window's last frame: not with --headless"},
        {{"--headless", "--size", "800x480"}, "--size sets the window's size: not with --headless"},
        {{"--devices", "d.json", "--screenshot", "s.png", "--size", "800x480"}, ""},  // the window's own
        {{"--headless", "--seconds", "1e300"}, "--seconds: at most 10000000 seconds"},
        {{"--headless", "--seconds", "10000000"}, ""},
        {{"--headless", "--frames", "600000001"}, "--frames: at most 600000000 steps"},
        {{"--headless", "--frames", "600000000"}, ""},
    };
    for (const Case& c : cases) {
        app::Options o;
        EXPECT_EQ(Parse(c.args, o), c.problem) << c.args.back();
    }
}

TEST(RunOutputs, AnOutputThatCannotBeWrittenGivesExitThree) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    struct Case {
        const char* option;
        std::string error;
    };
    const Case cases[] = {
        {"--log", "cannot write the log file /dev/full"},
        {"--record", "cannot write the recording /dev/full"},
        {"--state", "cannot write the state file /dev/full"},
    };
    for (const Case& c : cases) {
        app::Options o;
        ASSERT_EQ(Parse({"--headless", "--bot", "--seed", "3", "--seconds", "2", c.option, "/dev/full"}, o), "");
        o.dataDir = ARENA_SOURCE_DATA;
        app::Session s;
        int code = 0;
        ASSERT_EQ(app::OpenSession(o, nullptr, s, code), "") << c.option;
        testing::internal::CaptureStderr();
        int exit = app::RunHeadless(s, o);
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exit, app::kExitIo) << c.option;
        EXPECT_NE(errors.find("error: " + c.error), std::string::npos) << errors;
    }
}
