// Data files parsed with their limits: the line of any value found again
// after parsing (past comments, escaped keys and strings over several
// lines), keys written twice however they are spelt, and refusals that
// name the line of the first problem.
#include <gtest/gtest.h>

#include "engine/json_document.h"

using engine::Json;

namespace {

std::string Refusal(const std::string& text) {
    try {
        engine::ParseDocument(text, "f.json");
    } catch (const engine::DataError& e) {
        return e.message;
    }
    return "";
}

}  // namespace

TEST(JsonDocument, EveryValueIsFoundOnItsOwnLine) {
    const std::string text =
        "// a comment line\n"
        "{\"a\": 1, /* a comment\n"
        "  over two lines */ \"b\\u0021\": [\n"
        "    \"two\\nlines? no: one\", {\"c\": null},\n"
        "    true],\n"
        "\n"
        "  \"d\": {\"e\": -2.5e3}}\n";
    engine::JsonDocument doc = engine::ParseDocument(text, "f.json");
    const Json& r = doc.root;
    struct Case {
        const Json* node;
        int line;
    };
    const Case cases[] = {{&r, 2},          {&r["a"], 2},         {&r["b!"], 3},       {&r["b!"][0], 4},
                          {&r["b!"][1], 4}, {&r["b!"][1]["c"], 4}, {&r["b!"][2], 5},    {&r["d"], 7},
                          {&r["d"]["e"], 7}};
    for (const Case& c : cases) EXPECT_EQ(doc.LineOf(*c.node), c.line) << c.node->dump();
    Json elsewhere = 1;
    EXPECT_EQ(doc.LineOf(elsewhere), 0) << "not a value of this document";
}

TEST(JsonDocument, RefusalsNameTheLineOfTheFirstProblem) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"{\"k\": 1,\n \"\\u006b\": 2}", "f.json:2: the key \"k\" appears twice in one object"},
        {"[{\"k\": 1}, {\"k\": 2}]", ""},  // the same key in two objects
        {"{\"a\": [1,\n 2e308]}", "f.json:2: the number 2e308 is too large"},
        {"{\"a\": 1e-400}", ""},  // too small for a double: it reads as 0
        {"{\"a\": 1,\n \"b\": }\n{\"c\": 1e999}", "f.json:2: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        {"[1e999,\n }", "f.json:1: the number 1e999 is too large"},
        {std::string(65, '[') + std::string(65, ']'), "f.json:1: arrays and objects nested deeper than 64"},
        {"\n\n[\"" + std::string(1000, 'x') + "\\q\"]",
         "f.json:3: syntax error while parsing value - invalid string: forbidden character after backslash; last read: "
         "'\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (1003 characters)'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Refusal(c.text), c.expected) << c.text.substr(0, 60);
}
