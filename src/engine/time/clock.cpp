/*
 * Advances game and real time once per frame, then hands out fixed physics steps until physics
 * time has caught up with game time.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <chrono>

namespace zw {

void Clock::begin_frame(double real_seconds) {
    // Clamped before scaling: a 2 second stall at scale 1 adds a third of a second, or 16 steps,
    // and a negative length adds nothing.
    const double frame = std::clamp(real_seconds, 0.0, static_cast<double>(longest_frame_seconds));
    ++frame_count_;
    unscaled_delta_time_ = static_cast<float>(frame);
    delta_time_ = static_cast<float>(frame * time_scale_);
    real_time_ += frame;
    time_ += frame * time_scale_;
}

bool Clock::take_physics_step() {
    // A hair of tolerance so that 50 frames of 0.02 s give exactly 50 steps
    // despite rounding in the accumulated time.
    constexpr double tolerance = 1e-9;
    // The remainder carries over: a first frame of 0.05 s gives two steps and leaves 0.01 s owed.
    if (physics_time_ + physics_step_seconds > time_ + tolerance) return false;
    physics_time_ += physics_step_seconds;
    return true;
}

namespace {
std::int64_t now_nanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealFrameSource::RealFrameSource() : last_nanoseconds_(now_nanoseconds()) {}

double RealFrameSource::next_frame_seconds() {
    const std::int64_t now = now_nanoseconds();
    const double seconds = static_cast<double>(now - last_nanoseconds_) * 1e-9;
    last_nanoseconds_ = now;
    return seconds;
}

}  // namespace zw
