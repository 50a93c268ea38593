// Reading JSON text: a key written twice in one object is refused at any
// depth, the same key in different objects is not, comments are allowed,
// and a syntax error names the file and the place.
#include <gtest/gtest.h>

#include "engine/json_document.h"

using engine::DataError;
using engine::ParseDocument;

namespace {

std::string Problem(const std::string& text) {
    try {
        ParseDocument(text, "f.json");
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
        {R"({"a": 1, "a": 2})", "f.json:1: the key \"a\" appears twice in one object"},
        {R"({"b": {"x": [{"c": 1, "d": 2, "c": 3}]}})", "f.json:1: the key \"c\" appears twice in one object"},
        {R"([{"at": 0}, {"at": 1, "tap": "A", "at": 2}])", "f.json:1: the key \"at\" appears twice in one object"},
    };
    for (const Case& c : cases) EXPECT_EQ(Problem(c.text), c.problem) << c.text;

    std::string syntax = Problem(R"({"a": 1,})");
    EXPECT_EQ(syntax.rfind("f.json:1: ", 0), 0u) << syntax;
    EXPECT_EQ(ParseDocument(R"({"b": {"a": 2}, "a": [1, 2]})", "f.json").root["a"][1], 2);
}
