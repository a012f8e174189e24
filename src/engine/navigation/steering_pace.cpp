#include "engine/navigation/steering_pace.h"

namespace zw {

float SteeringPace::frame(float dt) {
    since_update_ += dt;
    // Frame times that add up to the interval may fall short of it by a
    // rounding error.
    const float slack = interval_ * 1e-3f;
    if (started_ && since_update_ + slack < interval_) return 0.0f;
    started_ = true;
    const float step = since_update_;
    since_update_ = 0.0f;
    return step;
}

}  // namespace zw
