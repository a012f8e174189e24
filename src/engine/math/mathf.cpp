#include "engine/math/mathf.h"

namespace zw {

float inverse_lerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float move_towards(float cur, float target, float max_delta) {
    if (max_delta <= 0.0f) return cur;
    if (std::fabs(target - cur) <= max_delta) return target;
    return cur + (target > cur ? max_delta : -max_delta);
}

float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = std::fmod(t, length);
    if (r < 0.0f) r += length;
    // Adding length to a tiny negative remainder can round up to length itself.
    if (r >= length) r = 0.0f;
    return r;
}

float delta_angle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace zw
