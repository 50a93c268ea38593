// One JSON file of data (level data, input scripts, device scripts, the
// controls), parsed with the limits that keep reading it safe, and kept with
// its text so that a problem found later can name its line.
//
// Before the parser runs, one pass over the text (no recursion) refuses
// what would make reading unsafe or lossy: nesting deeper than
// kMaxJsonDepth, a number too large for a double (1e400), and a key written
// twice in one object. Every refusal is a DataError of one line:
//   data/animations/player.json:12: the number 1e400 is too large
// Comments (// and /* */) are allowed.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>  // the parser and the values

namespace engine {

using Json = nlohmann::ordered_json;

// A problem in data; its message is one line. Readers that know them also
// give the field and the problem alone (for callers that place them
// themselves).
struct DataError {
    std::string message;
    std::string field = {};
    std::string problem = {};
};

// Arrays and objects nested deeper than this are refused before parsing.
constexpr int kMaxJsonDepth = 64;

struct JsonDocument {
    std::string file;  // the name used in messages
    std::string text;
    Json root;

    // The line (from 1) on which a value of this document starts; 0 when
    // `node` is not one of its values. Costs one pass over the text: for
    // messages, not for play.
    int LineOf(const Json& node) const;
};

// Parses `text`; throws DataError naming `file` and the line.
JsonDocument ParseDocument(std::string text, std::string file);
// Reads and parses a file; throws DataError when it cannot be read.
JsonDocument ReadDocument(const std::string& path);

// "file:line: place: field: problem", leaving out the empty parts (and the
// line when it is 0).
std::string DataMessage(std::string_view file, int line, std::string_view place, std::string_view field,
                        std::string_view problem);

// The value of a hexadecimal digit, or -1.
int HexDigit(char c);

// A value as a message shows it: JSON text, cut short after about 40
// characters ("\"aaaa...\" (1048576 characters)").
std::string ShortValue(const Json& value);
std::string ShortText(std::string_view text);

}  // namespace engine
