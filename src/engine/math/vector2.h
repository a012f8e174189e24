/*
 * Two-float vector arithmetic done by value: the operators and dot are constexpr, while the two
 * magnitude methods are ordinary runtime functions.
 */
#pragma once
// Plain aggregate so that Vector2{1, 2} and designated initialisers both work.
#include <cmath>

namespace zw {

struct Vector2 {
    float x = 0, y = 0;

    float sqr_magnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqr_magnitude()); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // There is no zero check: dividing by 0 gives infinities, or NaN for a zero component.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Exact per component, so 0 equals -0 and NaN equals nothing.
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace zw
