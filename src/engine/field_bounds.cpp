// Bounds of numeric fields (see field_bounds.h).
#include "engine/field_bounds.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// %g keeps six significant digits and drops trailing zeros: 0.5 prints as "0.5", 10000 as "10000"
// and 1000000 as "1e+06".
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

// An infinite side counts as no limit. With lo 0 open and hi 10000 closed, the text is "must be
// above 0 and at most 10000"; with both sides closed it is the shorter "must lie in 0..10000".
std::string NumberBound::Describe() const {
    bool hasLo = std::isfinite(lo), hasHi = std::isfinite(hi);
    if (hasLo && hasHi) {
        if (!loOpen && !hiOpen) return "must lie in " + Number(lo) + ".." + Number(hi);
        return std::string("must be ") + (loOpen ? "above " : "at least ") + Number(lo) + " and " +
               (hiOpen ? "below " : "at most ") + Number(hi);
    }
    if (hasLo) return loOpen ? "must be above " + Number(lo) : "must be " + Number(lo) + " or more";
    if (hasHi) return hiOpen ? "must be below " + Number(hi) : "must be at most " + Number(hi);
    return "";
}

const Json* OutsideBound(const Json& value, const NumberBound& bound, std::string& err, std::string* where) {
    if (!bound.active()) return nullptr;
    if (value.is_number()) {
        double v = value.get<double>();
        if (bound.Holds(v)) return nullptr;
        err = bound.Describe() + ", got " + ShortValue(value);
        return &value;
    }
    // The elements of an array, the values of an object.
    size_t i = 0;
    // Strings, booleans and null are not structured, so they end the loop at once and pass.
    for (auto it = value.begin(); value.is_structured() && it != value.end(); ++it, ++i)
        if (const Json* outside = OutsideBound(*it, bound, err, where)) {
            // The place is built from the inside out as the recursion returns: for {"a": [0, 5]}
            // with a maximum of 1, "[1]" comes first and then becomes ".a[1]". Text already in
            // `where` stays at the end, so it must start empty.
            if (where)
                *where = (value.is_array() ? "[" + std::to_string(i) + "]" : "." + ShortText(it.key())) + *where;
            return outside;
        }
    return nullptr;
}

}  // namespace engine
