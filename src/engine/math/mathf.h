#pragma once
// Scalar helpers shared by the vector, quaternion and gameplay code. Angles in
// the public API are degrees; these constants are the only place the radian
// conversion lives.
#include <cmath>

namespace zw {

inline constexpr float pi = 3.14159265358979323846f;
inline constexpr float deg_to_rad = pi / 180.0f;
inline constexpr float rad_to_deg = 180.0f / pi;

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

// Clamped so that overshooting a blend (t from a timer that ran past its end)
// holds at the target instead of extrapolating.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }

// Where v sits between a and b, clamped to [0, 1]; 0 when a == b.
float inverse_lerp(float a, float b, float v);

// Steps cur towards target by at most max_delta and never past it. A negative
// max_delta does not move at all, so a bad speed cannot push away.
float move_towards(float cur, float target, float max_delta);

// Wraps t into [0, length) for positive length.
float repeat(float t, float length);

// Shortest signed turn from angle a to angle b, in degrees, in (-180, 180].
float delta_angle(float a, float b);

// Absolute tolerance near zero, relative for large magnitudes, so one eps works
// for both a unit-length check and a world position hundreds of metres out.
inline bool approx(float a, float b, float eps = 1e-5f) {
    const float scale = std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= eps * scale;
}

}  // namespace zw
