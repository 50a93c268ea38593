// The log sink. The game's own lines are plain texts, one per line, exactly
// as the game writes them; platform errors (faults, messages nobody
// answered, data problems found while playing) are kept apart and marked.
// Tests read both lists; the executable also streams them.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    // A game log line.
    void Line(const std::string& text);

    // A platform error line; `key` identifies the fault so that repeats of
    // the same fault are counted but written only once (empty: always write).
    void Error(const std::string& text, const std::string& key = {});

    // A note of the platform (what a service was asked): neither a game
    // line nor an error.
    void Note(const std::string& text);

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& notes() const { return notes_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // How many errors were suppressed as repeats.
    int repeatedErrors() const { return repeated_; }

    bool Contains(const std::string& text) const;
    void Clear();

    // Where lines and errors are also written as they arrive (null: nowhere).
    std::FILE* lineStream = nullptr;
    std::FILE* errorStream = nullptr;  // errors and notes

    // Keep lines in memory (tests) or only stream them (long runs).
    bool keepLines = true;

private:
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
    std::vector<std::string> notes_;
    std::set<std::string> errorKeys_;
    int repeated_ = 0;
};

// Number formatting as the game's log lines and HUD texts show numbers:
// the shortest decimal form that reads back as the same float
// (1 → "1", 0.5 → "0.5", 1/60 → "0.016666668").
std::string FormatFloat(float value);
std::string FormatBool(bool value);  // "True" / "False"

}  // namespace engine
