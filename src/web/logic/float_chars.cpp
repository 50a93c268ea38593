// Floats as text (see float_chars.h): the C library's correctly rounded
// printf and strtof find the fewest digits that read back exactly; among
// texts of one length the nearest to the value is the one printf rounds to.
#include "web/logic/float_chars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace web {

namespace {

bool ReadsBack(const char* text, float value) { return std::strtof(text, nullptr) == value; }

// The fewest digits after the point with which "%.Nf" reads back.
std::string FixedText(float value) {
    char buf[128];
    for (int decimals = 0; decimals <= 60; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
        if (ReadsBack(buf, value)) return buf;
    }
    return buf;  // not reached: 60 decimals hold every float exactly
}

// The fewest significant digits with which "%.Ne" reads back.
std::string ScientificText(float value) {
    char buf[64];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*e", decimals, static_cast<double>(value));
        if (ReadsBack(buf, value)) return buf;
    }
    return buf;  // not reached: 9 significant digits tell every float apart
}

}  // namespace

std::string FloatText(float value, FloatForm form) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0.0f) {
        std::string zero = form == FloatForm::Scientific ? "0e+00" : "0";
        return std::signbit(value) ? "-" + zero : zero;
    }
    if (form == FloatForm::Scientific) return ScientificText(value);
    std::string fixed = FixedText(value);
    if (form == FloatForm::Fixed) return fixed;
    std::string scientific = ScientificText(value);
    return scientific.size() < fixed.size() ? scientific : fixed;
}

}  // namespace web
