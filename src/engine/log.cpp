/*
 * Sorts messages into game lines, errors and notes, echoing each to its stream when one is set,
 * and turns numbers and flags into log text.
 */
#include "engine/log.h"

#include <algorithm>
#include <charconv>

namespace engine {

void Log::Line(const std::string& text) {
    if (keepLines) lines_.push_back(text);
    if (lineStream) {
        std::fputs(text.c_str(), lineStream);
        std::fputc('\n', lineStream);
    }
}

void Log::Error(const std::string& text, const std::string& key) {
    // An insert that finds the key already present reports false, so a repeat only raises the
    // count.
    if (!key.empty() && !errorKeys_.insert(key).second) {
        ++repeated_;
        return;
    }
    // Kept even when keepLines is off, unlike lines and notes.
    errors_.push_back(text);
    if (errorStream) std::fprintf(errorStream, "error: %s\n", text.c_str());
}

void Log::Note(const std::string& text) {
    if (keepLines) notes_.push_back(text);
    if (errorStream) std::fprintf(errorStream, "note: %s\n", text.c_str());
}

bool Log::Contains(const std::string& text) const {
    return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

void Log::Clear() {
    lines_.clear();
    errors_.clear();
    notes_.clear();
    errorKeys_.clear();
    repeated_ = 0;
}

std::string FormatFloat(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the end comes from res.ptr.
    std::string s(buf, res.ptr);
    if (s == "-0") s = "0";
    return s;
}

std::string FormatBool(bool value) { return value ? "True" : "False"; }

}  // namespace engine
