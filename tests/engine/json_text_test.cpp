// Reading JSON text: a key written twice in one object is refused at any
// depth, the same key in different objects is not, comments are allowed,
// and a syntax error names the file and the place.
#include <gtest/gtest.h>

#include "engine/level_data.h"

using engine::DataError;
using engine::ParseJson;

namespace {

std::string Problem(const std::string& text) {
    try {
        ParseJson(text, "f.json");
    } catch (const DataError& e) {
        return e.message;
    }
    return "";
}

}  // namespace

TEST(JsonText, RefusesAKeyTwiceInOneObjectOnly) {
    struct Case {
        const char* text;
        const char* problem;  // "" : read
    };
    const Case cases[] = {
        {R"({"a": 1, "b": {"a": 2, "c": [{"a": 3}, {"a": 4}]}})", ""},
        {R"([{"at": 0}, {"at": 1}, {"at": 2}])", ""},
        {"// a comment\n{\"a\": 1 /* and another */}", ""},
        {R"({"a": 1, "a": 2})", "f.json: the key \"a\" appears twice in one object"},
        {R"({"b": {"x": [{"c": 1, "d": 2, "c": 3}]}})", "f.json: the key \"c\" appears twice in one object"},
        {R"([{"at": 0}, {"at": 1, "tap": "A", "at": 2}])", "f.json: the key \"at\" appears twice in one object"},
    };
    for (const Case& c : cases) EXPECT_EQ(Problem(c.text), c.problem) << c.text;

    std::string syntax = Problem(R"({"a": 1,})");
    EXPECT_EQ(syntax.rfind("f.json: ", 0), 0u) << syntax;
    EXPECT_NE(syntax.find("line 1"), std::string::npos) << syntax;
    EXPECT_EQ(ParseJson(R"({"b": {"a": 2}, "a": [1, 2]})", "f.json")["a"][1], 2);
}
