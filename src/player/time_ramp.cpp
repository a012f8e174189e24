#include "player/time_ramp.h"

#include "engine/math/mathf.h"

namespace zw::time_ramp {
namespace {

// Written the way the ramps were first tuned: 80 % of a 0.05 step.
constexpr float step_size = 0.05f;
constexpr float step_share = 0.8f;

}  // namespace

bool step_down(Clock& clock) {
    const float ts = clock.time_scale();
    if (ts <= down_until) return false;
    clock.set_time_scale(lerp(ts, ts - step_size, step_share));
    return true;
}

bool step_up(Clock& clock) {
    const float ts = clock.time_scale();
    if (ts >= up_until) return false;
    clock.set_time_scale(lerp(ts, ts + step_size, step_share));
    return true;
}

}  // namespace zw::time_ramp
