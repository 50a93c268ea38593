// Small vector maths for a 2D game seen from above: 2- and 3-vectors,
// colours, blends, the plane step and rotations about z.
// Angles are degrees, counter-clockwise as seen on screen (x right, y up).
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vec3& o) const { return !(*this == o); }
};

// RGBA with components in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

inline float Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Distance in the plane: x and y only.
inline float PlaneDistance(const Vec3& a, const Vec3& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Unit vector along v; the zero vector when v is shorter than 0.00001.
inline Vec3 Normalized(const Vec3& v) {
    float len = Length(v);
    if (len <= 1e-5f) return {};
    return v * (1.0f / len);
}

// Moves from `from` toward `to` by at most `maxStep`, never past `to`.
inline Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
    Vec3 d = to - from;
    float len = Length(d);
    if (len <= maxStep || len == 0.0f) return to;
    return from + d * (maxStep / len);
}

// The plane step: x and y move toward `to` by at most `maxStep`; z becomes 0.
inline Vec3 PlaneStep(const Vec3& from, const Vec3& to, float maxStep) {
    Vec3 p = MoveTowards(Vec3{from.x, from.y, 0}, Vec3{to.x, to.y, 0}, maxStep);
    return {p.x, p.y, 0.0f};
}

inline float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

// Linear blend from a to b by t, with t clamped to 0..1.
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    return a + (b - a) * t;
}

inline Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Triangle wave between 0 and length: rises from 0 to length over `length`
// seconds, falls back over the next `length`.
inline float PingPong(float t, float length) {
    float period = 2.0f * length;
    float m = std::fmod(t, period);
    if (m < 0.0f) m += period;
    return m <= length ? m : period - m;
}

// v turned about z by `degrees`.
inline Vec3 RotateZ(const Vec3& v, float degrees) {
    if (degrees == 0.0f) return v;  // most objects never turn: spare the sine and cosine
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Angle in degrees of the rotation about z that turns the +x axis onto v.
inline float AngleOf(const Vec3& v) { return std::atan2(v.y, v.x) * kRadToDeg; }

}  // namespace engine
