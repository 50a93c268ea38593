// Bounds of numeric data fields, declared once with the field:
//   c.Field("mass", &Body::mass).Range(0, bounds::kMaxMass);
//   s.Field("frequency", &SoundParams::frequency).Range(20, 20000);
// The reader checks every number of the value (both of a 2-vector, each of
// an array) before it reads the field, and a refusal names the bound.
//
// Every real number is finite and fits the float it is read into, whatever
// its field; the bounds here are for what physics and drawing rely on: the
// world's scale, sizes that are not negative, masses and radii above 0.
#pragma once

#include <limits>
#include <string>

#include "engine/json_document.h"

namespace engine {

struct NumberBound {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    bool loOpen = false;  // lo itself is outside
    bool hiOpen = false;

    bool active() const { return lo > -std::numeric_limits<double>::infinity() || hi < std::numeric_limits<double>::infinity(); }
    bool Holds(double v) const { return (loOpen ? v > lo : v >= lo) && (hiOpen ? v < hi : v <= hi); }
    // "must lie in 0..1", "must be above 0", ...
    std::string Describe() const;
};

// The numbers of `value` (itself, the elements of an array or the values of
// an object, {"Horizontal": 0.5}) outside the
// bound: returns the first such number's node, with the problem in `err`,
// or null when all hold; `where`, when given, gets the number's place
// inside the value ("[1]", ".Horizontal"). Values that are not numbers are
// the field reader's concern.
const Json* OutsideBound(const Json& value, const NumberBound& bound, std::string& err, std::string* where = nullptr);

// The chained calls that set a field's bound (see the top of this file).
template <class Self>
struct Bounded {
    NumberBound bound;

    Self& Range(double lo, double hi) { return Set({lo, hi, false, false}); }
    Self& Above(double lo) { return Set({lo, bound.hi, true, bound.hiOpen}); }
    Self& AtLeast(double lo) { return Set({lo, bound.hi, false, bound.hiOpen}); }
    Self& AtMost(double hi) { return Set({bound.lo, hi, bound.loOpen, false}); }
    Self& Within(const NumberBound& b) { return Set(b); }

private:
    Self& Set(const NumberBound& b) {
        bound = b;
        return static_cast<Self&>(*this);
    }
};

// The scale of the world that physics and drawing work in.
namespace bounds {
// World units (and, for screen-space widgets, reference pixels) from the
// origin: the arena is under a hundred units across; Box2D loses precision
// far beyond this.
constexpr double kMaxCoordinate = 10000.0;
// The largest size or radius of anything drawn or collided.
constexpr double kMaxSize = 10000.0;
// Kilograms: far above any body of the game, far below what breaks the solver.
constexpr double kMaxMass = 1.0e6;

inline NumberBound Coordinate() { return {-kMaxCoordinate, kMaxCoordinate, false, false}; }
// A size that may be 0 (nothing drawn) but not negative.
inline NumberBound Size() { return {0.0, kMaxSize, false, false}; }
// A size or radius that must be above 0 (a collider's).
inline NumberBound Extent() { return {0.0, kMaxSize, true, false}; }
}  // namespace bounds

}  // namespace engine
