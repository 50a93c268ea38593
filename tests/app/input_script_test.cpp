// Input scripts: each kind of mistake is refused with one line naming the
// file, the line, the event and the problem; names must be the game's; a
// good script comes out sorted by time, and the recorder's output reads back.
#include <gtest/gtest.h>

#include "app/input_script.h"

namespace {

// The three lists are, in order, the axes an "axis" event may name, the buttons for down, up and
// tap, and the UI buttons for click. The refusals below spell these names out in full, so a name
// added here changes the expected texts too.
const app::ScriptNames kNames{{"Horizontal", "Vertical"}, {"Attack", "Change"}, {"PlayButton", "QuitButton"}};

// A mistake can come back as a returned string or as a thrown DataError. Both end up as one string
// here, so a case below need not know which step refused the script.
std::string Parse(const std::string& text, std::vector<app::ScriptEvent>& events) {
    try {
        return app::ParseInputScript(engine::ParseDocument(text, "s.json"), kNames, events);
    } catch (const engine::DataError& e) {
        // When ParseDocument throws, ParseInputScript has not been called yet, so the events stay
        // untouched.
        return e.message;
    }
}

}  // namespace

TEST(InputScript, BrokenScriptsAreRefusedWithTheEventNamed) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"[{\"at\": 1, \"tap\": \"Change\"},\n {\"tap\": \"Attack\"}]", "s.json:2: event 1: needs \"at\""},
        {R"([{"at": -1, "tap": "Change"}])", "s.json:1: event 0: at: must be 0 or more, got -1"},
        {R"([{"at": "soon", "tap": "Change"}])", "s.json:1: event 0: at: expected a number, got \"soon\""},
        {R"([{"at": 0, "axis": {"Horizontal": 2}}])", "s.json:1: event 0: axis.Horizontal: must lie in -1..1, got 2"},
        {R"([{"at": 0, "axis": {"Horizontal": "left"}}])",
         "s.json:1: event 0: axis.Horizontal: expected a number, got \"left\""},
        {R"([{"at": 0, "axis": {"Horizontl": 1}}])",
         "s.json:1: event 0: axis: unknown axis \"Horizontl\" (the axes are Horizontal and Vertical)"},
        {R"([{"at": 0, "axis": {}}])", "s.json:1: event 0: axis: needs {\"Name\": value, ...}"},
        {R"([{"at": 0, "down": "Atack"}])",
         "s.json:1: event 0: down: unknown button \"Atack\" (the buttons are Attack and Change)"},
        {R"([{"at": 0, "tap": ""}])", "s.json:1: event 0: needs a name"},
        {R"([{"at": 0, "click": "PlayButon"}])",
         "s.json:1: event 0: click: no UI button named \"PlayButon\" (the buttons are PlayButton and QuitButton)"},
        {R"([{"at": 0, "jump": "A"}])", "s.json:1: event 0: jump: unknown key"},
        {R"([{"at": 0, "down": "Attack", "up": "Attack"}])",
         "s.json:1: event 0: needs exactly one of click, axis, down, up or tap"},
        {R"([{"at": 0}])", "s.json:1: event 0: needs exactly one of click, axis, down, up or tap"},
        {R"({"at": 0})", "s.json:1: expected a list of events, got {\"at\":0}"},
        {R"([7])", "s.json:1: event 0: expected an object, got 7"},
        {R"([{"at": 1e400, "tap": "Change"}])", "s.json:1: the number 1e400 is too large"},
        {"[{\"at\": 0,\n  \"tap\": \"Change\",\n  \"tap\": \"Attack\"}]", "s.json:3: the key \"tap\" appears twice in one object"},
        {R"([{"at": 0, "tap": "Change"})", "s.json:1: syntax error while parsing array - unexpected end of input; expected ']'"},
    };
    for (const Case& c : cases) {
        // A new list for each case, so the check for emptiness speaks of this script alone. In the
        // first case event 0 is good and event 1 is not, and even the good one must not be handed
        // out.
        std::vector<app::ScriptEvent> events;
        EXPECT_EQ(Parse(c.script, events), c.expected) << c.script;
        EXPECT_TRUE(events.empty());
    }
}

TEST(InputScript, AGoodScriptComesOutInTimeOrderKeepingTheOrderOfEqualTimes) {
    std::vector<app::ScriptEvent> events;
    // Written at 2.0, 0.0, 1.0 and 1.0, the events must come out as click, axis, down, up. The two
    // at 1.0 keep their written order, which a sort that is not stable could swap. The "comment"
    // key is accepted, while "jump" above is refused as unknown.
    ASSERT_EQ(Parse(R"([
        {"at": 2.0, "up": "Attack", "comment": "let go"},
        {"at": 0.0, "click": "PlayButton"},
        {"at": 1.0, "axis": {"Horizontal": 0.6, "Vertical": -0.8}},
        {"at": 1.0, "down": "Attack"}
    ])", events), "");
    // ASSERT and not EXPECT, because the indexes below would run past the end of a shorter list.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, app::ScriptEvent::Kind::Click);
    EXPECT_EQ(events[0].name, "PlayButton");
    EXPECT_EQ(events[1].kind, app::ScriptEvent::Kind::Axis);
    ASSERT_EQ(events[1].axes.size(), 2u);
    EXPECT_EQ(events[1].axes[1].first, "Vertical");
    EXPECT_FLOAT_EQ(events[1].axes[1].second, -0.8f);
    EXPECT_EQ(events[2].kind, app::ScriptEvent::Kind::Down);
    EXPECT_EQ(events[3].kind, app::ScriptEvent::Kind::Up);
    EXPECT_DOUBLE_EQ(events[3].at, 2.0);
}

TEST(InputScript, AValueEchoedInARefusalIsCutShort) {
    std::string name(1 << 20, 'x');
    std::vector<app::ScriptEvent> events;
    std::string problem = Parse(R"([{"at": 0, "down": ")" + name + R"("}])", events);
    // 1 << 20 is 1048576, the count the refusal reports. Just the first 32 letters are echoed, so
    // a huge value in a script still gives one short line.
    EXPECT_EQ(problem, "s.json:1: event 0: down: unknown button \"" + std::string(32, 'x') +
                           "... (1048576 characters)\" (the buttons are Attack and Change)");
}
