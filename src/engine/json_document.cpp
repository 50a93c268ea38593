// Parsing data files with their limits checked first, and finding the line
// of a value afterwards (see json_document.h).
#include "engine/json_document.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// One pass over JSON text, without recursion: it follows the nesting, tells
// keys from values and calls `onValue(offset, line)` at the start of every
// value, in the order the parser builds them. It stops at the first limit
// broken (kept in `problem`) or at the first thing it does not understand;
// the parser then names that syntax error.
class Scanner {
public:
    // The text is held as a view and keys_ holds views into it, so the caller's string must
    // outlive the scanner and stay unchanged.
    explicit Scanner(std::string_view text) : t_(text) {}

    std::string problem;  // empty: no limit broken
    // Byte offset from 0 of the token that broke the limit. ParseDocument compares it with the
    // parser's own position to report whichever comes first.
    size_t problemAt = 0;
    int problemLine = 0;
    // Kept apart from the other limits because ParseDocument acts on this one before it runs the
    // parser at all.
    bool depthProblem = false;

    // Good for one pass per Scanner, since the position, the line and the open frames are not
    // reset. A return with `problem` empty means either the end of the text or something left for
    // the parser to name.
    template <class OnValue>
    void Run(OnValue&& onValue) {
        // Skipping the mark moves only the position, so offsets still count from the true start of
        // the text.
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;  // a byte-order mark
        while (true) {
            if (!SkipSpace()) return;
            if (i_ >= t_.size()) return;
            char c = t_[i_];
            // True where a string would be a key and not a value. In {"a": 1, "b": 2} expectKey is
            // set by '{', cleared by "a", and set again by the comma, so "b" is a key too.
            bool keyPlace = !frames_.empty() && frames_.back().object && frames_.back().expectKey;
            switch (c) {
                case '{':
                case '[':
                    // A container cannot be a key; the parser reports it.
                    if (keyPlace) return;
                    onValue(i_, line_);
                    // frames_ does not yet hold this container, so its size is the number already
                    // open: with a limit of 64, the 64th is accepted and the 65th refused.
                    if (static_cast<int>(frames_.size()) >= kMaxJsonDepth) {
                        Problem("arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth));
                        depthProblem = true;
                        return;
                    }
                    // The keys of the enclosing objects stay below firstKey, so a key repeated in
                    // a nested object does not count as a duplicate.
                    frames_.push_back({c == '{', c == '{', keys_.size()});
                    ++i_;
                    break;
                case '}':
                case ']': {
                    if (frames_.empty() || frames_.back().object != (c == '}')) return;
                    // Cuts off the closing object's keys, which leaves the enclosing object's keys
                    // at the end of keys_ again.
                    keys_.resize(frames_.back().firstKey);
                    // Must come before pop_back, because sets_ is indexed by depth. A set left
                    // behind would make the next large object at this depth see a stranger's keys
                    // as its own.
                    sets_.erase(frames_.size());
                    frames_.pop_back();
                    ++i_;
                    break;
                }
                case ',':
                    // Inside an array a comma changes nothing, as every string there is a value.
                    if (!frames_.empty() && frames_.back().object) frames_.back().expectKey = true;
                    ++i_;
                    break;
                case ':':
                    ++i_;
                    break;
                case '"': {
                    // Position and line are saved before ReadString moves on, so a value or a
                    // repeated key is placed at its opening quote.
                    size_t start = i_;
                    int line = line_;
                    std::string_view raw;
                    bool escaped = false;
                    if (!ReadString(raw, escaped)) return;
                    if (keyPlace) {
                        frames_.back().expectKey = false;
                        if (!Key(raw, escaped, start, line)) return;
                    } else {
                        onValue(start, line);
                    }
                    break;
                }
                default:
                    if (keyPlace) return;
                    if (c == '-' || (c >= '0' && c <= '9')) {
                        // Reported before the range check, so that a number that proves too large
                        // has still been announced as a value.
                        onValue(i_, line_);
                        if (!Number()) return;
                    } else if (c == 't' || c == 'f' || c == 'n') {
                        // Any run of lower-case letters is taken as one value; the spelling is
                        // left to the parser, which refuses "tru".
                        onValue(i_, line_);
                        while (i_ < t_.size() && t_[i_] >= 'a' && t_[i_] <= 'z') ++i_;
                    } else {
                        return;
                    }
            }
        }
    }

private:
    struct Frame {
        bool object;
        bool expectKey;
        size_t firstKey;  // this object's keys start here in keys_
    };

    // Records the current position, so a caller that has already read past the offending token
    // must first move i_ (and line_, if it changed) back.
    void Problem(std::string what) {
        problem = std::move(what);
        problemAt = i_;
        problemLine = line_;
    }

    // Whitespace and comments; false on an unterminated comment.
    bool SkipSpace() {
        while (i_ < t_.size()) {
            char c = t_[i_];
            // Only '\n' counts as a line end, as in LineAt, so "\r\n" is one line in both.
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '/') {
                while (i_ < t_.size() && t_[i_] != '\n') ++i_;
            } else if (c == '/' && i_ + 1 < t_.size() && t_[i_ + 1] == '*') {
                size_t end = t_.find("*/", i_ + 2);
                if (end == std::string_view::npos) return false;
                for (size_t k = i_; k < end; ++k) line_ += t_[k] == '\n';
                i_ = end + 2;
            } else {
                return true;
            }
        }
        return true;
    }

    // Enters on the opening quote and leaves just past the closing one. `raw` is the text between
    // them, still undecoded; `escaped` tells Key whether Unescape is needed.
    bool ReadString(std::string_view& raw, bool& escaped) {
        size_t start = ++i_;
        while (i_ < t_.size() && t_[i_] != '"') {
            // The character after a backslash is stepped over unseen, so \" does not end the
            // string.
            if (t_[i_] == '\\') {
                escaped = true;
                ++i_;
            }
            if (i_ < t_.size() && t_[i_] == '\n') ++line_;
            ++i_;
        }
        // Tests with >= because a text that ends in a backslash leaves i_ one past its size.
        if (i_ >= t_.size()) return false;
        raw = t_.substr(start, i_ - start);
        ++i_;
        return true;
    }

    // Takes a run of number characters without judging its grammar, so "1-2" passes here and is
    // the parser's to refuse. False means the value overflows a double.
    bool Number() {
        size_t start = i_, exponent = std::string_view::npos;
        while (i_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i_])) || t_[i_] == '-' || t_[i_] == '+' ||
                                  t_[i_] == '.' || t_[i_] == 'e' || t_[i_] == 'E')) {
            if (t_[i_] == 'e' || t_[i_] == 'E') exponent = i_;
            ++i_;
        }
        // Most numbers are short with a small exponent and cannot overflow;
        // only the rest are converted to see.
        size_t digits = (exponent == std::string_view::npos ? i_ : exponent) - start;
        // Counts a sign as well, so "1e+05" has three and takes the slower path, where it passes.
        // "1e400" also has three, converts to infinity and is refused.
        size_t exponentDigits = exponent == std::string_view::npos ? 0 : i_ - exponent - 1;
        if (digits <= 20 && exponentDigits <= 2) return true;  // below 1e120
        // strtod needs a terminated string, which a view into the middle of the text is not.
        std::string token(t_.substr(start, i_ - start));
        double v = std::strtod(token.c_str(), nullptr);
        if (std::isinf(v)) {
            // Only the position goes back; a number contains no newline, so line_ is still right.
            i_ = start;
            Problem("the number " + ShortText(token) + " is too large");
            return false;
        }
        return true;
    }

    // A key of the innermost object; false when it was written before.
    bool Key(std::string_view raw, bool escaped, size_t start, int line) {
        std::string_view key = raw;
        if (escaped) {
            std::string decoded;
            if (!Unescape(raw, decoded)) return false;
            // A deque keeps its elements in place as it grows. In a vector, growth would move
            // short strings and leave the views in keys_ dangling.
            keyBase_.push_back(std::move(decoded));
            key = keyBase_.back();
        }
        Frame& f = frames_.back();
        size_t count = keys_.size() - f.firstKey;
        bool twice = false;
        // The first 16 keys are compared one by one. The 17th finds count at 16 and switches to a
        // hash set, so an object with thousands of keys does not cost quadratic time.
        if (count < 16) {
            for (size_t k = f.firstKey; k < keys_.size() && !twice; ++k) twice = keys_[k] == key;
        } else {
            auto& set = sets_[frames_.size()];
            // An empty set means this object has just grown past the short case, so the keys seen
            // so far are put in. From then on each insert below keeps it complete.
            if (set.empty())
                for (size_t k = f.firstKey; k < keys_.size(); ++k) set.insert(keys_[k]);
            twice = !set.insert(key).second;
        }
        if (twice) {
            i_ = start;
            line_ = line;
            Problem("the key \"" + ShortText(key) + "\" appears twice in one object");
            return false;
        }
        keys_.push_back(key);
        return true;
    }

    // Reads four hexadecimal digits from `at`, first to last: "00e9" goes through 0, 0 and 14 to
    // 233. Fails when fewer than four characters remain.
    static bool Code(std::string_view s, size_t at, unsigned& out) {
        if (at + 4 > s.size()) return false;
        out = 0;
        for (size_t k = at; k < at + 4; ++k) {
            int h = HexDigit(s[k]);
            if (h < 0) return false;
            out = out * 16 + static_cast<unsigned>(h);
        }
        return true;
    }

    // JSON escapes to UTF-8, as the parser reads them; false on a bad one.
    static bool Unescape(std::string_view s, std::string& out) {
        for (size_t k = 0; k < s.size(); ++k) {
            if (s[k] != '\\') {
                out += s[k];
                continue;
            }
            if (++k >= s.size()) return false;
            switch (s[k]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp;
                    if (!Code(s, k + 1, cp)) return false;
                    // Leaves k on the last digit; the loop's own ++k then moves past the escape.
                    k += 4;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low;
                        if (k + 2 >= s.size() || s[k + 1] != '\\' || s[k + 2] != 'u' || !Code(s, k + 3, low) ||
                            low < 0xDC00 || low > 0xDFFF)
                            return false;
                        k += 6;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    // UTF-8 takes one to four bytes by size of the code point, six bits in each
                    // byte after the first. U+00E9 becomes C3 A9.
                    if (cp < 0x80) {
                        out += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        out += static_cast<char>(0xC0 | (cp >> 6));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else if (cp < 0x10000) {
                        out += static_cast<char>(0xE0 | (cp >> 12));
                        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        out += static_cast<char>(0xF0 | (cp >> 18));
                        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                    break;
                }
                default: return false;
            }
        }
        return true;
    }

    std::string_view t_;
    size_t i_ = 0;
    int line_ = 1;
    std::vector<Frame> frames_;
    std::vector<std::string_view> keys_;  // of every open object, innermost last
    std::deque<std::string> keyBase_;     // decoded keys that keys_ points into
    std::unordered_map<size_t, std::unordered_set<std::string_view>> sets_;  // objects with many keys
};

// An offset past the end gives the last line, which suits an error at the end of the text.
int LineAt(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t k = 0; k < offset && k < text.size(); ++k) line += text[k] == '\n';
    return line;
}

// "parse error at line 3, column 5: syntax error while parsing value -
// invalid literal; last read: '...'": the part after the place, with the
// text read cut short.
std::string SyntaxProblem(const std::string& what) {
    std::string s = what;
    size_t colon = s.find("column ");
    if (colon != std::string::npos) {
        // Without a line and column, the library's message still opens with its bracketed
        // exception id, which the other branch removes.
        size_t after = s.find(": ", colon);
        if (after != std::string::npos) s = s.substr(after + 2);
    } else if (size_t close = s.find("] "); close != std::string::npos) {
        s = s.substr(close + 2);
    }
    const std::string mark = "last read: '";
    size_t read = s.find(mark);
    if (read != std::string::npos) {
        size_t from = read + mark.size();
        // Searches from the end, because the text quoted by the parser may itself contain quotes.
        size_t to = s.rfind('\'');
        if (to == std::string::npos || to < from) to = s.size();
        s = s.substr(0, from) + ShortText(std::string_view(s).substr(from, to - from)) + s.substr(to);
    }
    return s;
}

}  // namespace

JsonDocument ParseDocument(std::string text, std::string file) {
    JsonDocument doc;
    doc.file = std::move(file);
    // The text must reach its place in `doc` before the scanner is made, since the scanner keeps a
    // view of it.
    doc.text = std::move(text);
    Scanner scan(doc.text);
    scan.Run([](size_t, int) {});
    auto refuse = [&]() { throw DataError{DataMessage(doc.file, scan.problemLine, "", "", scan.problem)}; };
    if (scan.depthProblem) refuse();
    try {
        doc.root = Json::parse(doc.text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        // Whichever comes first in the text: a limit or the syntax error.
        if (!scan.problem.empty() && scan.problemAt < e.byte) refuse();
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        throw DataError{DataMessage(doc.file, LineAt(doc.text, at), "", "", SyntaxProblem(e.what()))};
    } catch (const Json::exception& e) {
        // Catches what the parser throws besides syntax errors, such as a number out of range. The
        // scanner's message is preferred, as it knows the line.
        if (!scan.problem.empty()) refuse();
        throw DataError{DataMessage(doc.file, 0, "", "", SyntaxProblem(e.what()))};
    }
    // The parser accepts a repeated key without complaint, so a problem found by the scan must
    // still be refused after a successful parse.
    if (!scan.problem.empty()) refuse();
    return doc;
}

JsonDocument ReadDocument(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError{path + ": cannot open the file"};
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw DataError{path + ": cannot read the file"};
    return ParseDocument(ss.str(), path);
}

// Nodes are matched by address, not by content, so a copy of a value gives 0. In {"a": [1, 2],
// "b": 3} the order is the root 0, the array 1, its elements 2 and 3, and the 3 under "b" is 4.
int JsonDocument::LineOf(const Json& node) const {
    // The node's place among the values in document order (objects keep
    // their keys in the order written, and no key appears twice) ...
    size_t index = 0;
    bool found = false;
    std::vector<const Json*> stack{&root};
    while (!stack.empty() && !found) {
        const Json* v = stack.back();
        stack.pop_back();
        if (v == &node) {
            found = true;
            break;
        }
        ++index;
        // Children are pushed last to first so that the first is popped next, which gives document
        // order.
        if (v->is_structured())
            for (auto it = v->rbegin(); it != v->rend(); ++it) stack.push_back(&*it);
    }
    if (!found) return 0;
    // ... is the same place among the value starts in the text.
    size_t seen = 0;
    int line = 0;
    Scanner scan(text);
    scan.Run([&](size_t, int at) {
        if (seen++ == index) line = at;
    });
    return line;
}

std::string DataMessage(std::string_view file, int line, std::string_view place, std::string_view field,
                        std::string_view problem) {
    std::string s(file);
    if (line > 0) s += ":" + std::to_string(line);
    s += ": ";
    if (!place.empty()) s.append(place).append(": ");
    if (!field.empty()) s.append(field).append(": ");
    s.append(problem);
    // Whatever a message quotes of the data, the line stays readable.
    constexpr size_t kMaxLine = 400;
    // 397 characters plus the three dots make exactly 400.
    if (s.size() > kMaxLine) s = s.substr(0, kMaxLine - 3) + "...";
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Sizes are in bytes. Up to 40 come back whole; a longer text keeps at most 32, so 100 letters
// become 32 letters and "... (100 characters)".
std::string ShortText(std::string_view text) {
    constexpr size_t kShown = 40;
    if (text.size() <= kShown) return std::string(text);
    // Cut on a character boundary of UTF-8.
    size_t cut = 32;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " characters)";
}

// A string is shortened before it is quoted, so the count stands outside the quotes; other values
// are written as JSON first and then cut. The replace handler substitutes invalid UTF-8, where the
// library's default would throw in the middle of building a message.
std::string ShortValue(const Json& value) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        std::string shown = ShortText(s);
        if (shown.size() == s.size()) return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
        size_t dots = shown.find("... (");
        return Json(shown.substr(0, dots)).dump(-1, ' ', false, Json::error_handler_t::replace) + shown.substr(dots);
    }
    return ShortText(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace engine
