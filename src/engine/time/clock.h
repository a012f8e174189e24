#pragma once
// The game clock. One frame: begin_frame() with the real seconds that passed,
// then take_physics_step() until it says no, then the frame's phases read
// delta_time(). Game time is scaled time; real time ignores the scale.
#include <cstdint>

namespace zw {

class Clock {
public:
    static constexpr float physics_step_seconds = 0.02f;
    // A frame longer than this (a breakpoint, a stall) counts as this long,
    // so the physics does not try to catch up for seconds on end.
    static constexpr float longest_frame_seconds = 1.0f / 3.0f;

    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

    // Seconds of this frame: scaled (zero while the scale is 0) and real.
    float delta_time() const { return delta_time_; }
    float unscaled_delta_time() const { return unscaled_delta_time_; }
    // Game seconds since start-up, and real seconds since start-up.
    double time() const { return time_; }
    double real_time() const { return real_time_; }
    std::int64_t frame_count() const { return frame_count_; }

    void begin_frame(double real_seconds);
    // True while the scaled time owes another fixed step; each true advances
    // the physics time by one step.
    bool take_physics_step();
    double physics_time() const { return physics_time_; }

private:
    float time_scale_ = 1.0f;
    float delta_time_ = 0.0f;
    float unscaled_delta_time_ = 0.0f;
    double time_ = 0.0;
    double real_time_ = 0.0;
    double physics_time_ = 0.0;
    std::int64_t frame_count_ = 0;
};

// Where a frame's real length comes from.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual double next_frame_seconds() = 0;
};

// Headless runs: every frame lasts the same, so a seeded round replays exactly.
class VirtualFrameSource final : public FrameSource {
public:
    explicit VirtualFrameSource(double frame_seconds = 1.0 / 60.0) : frame_seconds_(frame_seconds) {}
    double next_frame_seconds() override { return frame_seconds_; }

private:
    double frame_seconds_;
};

// The window: the wall clock between two calls.
class RealFrameSource final : public FrameSource {
public:
    RealFrameSource();
    double next_frame_seconds() override;

private:
    std::int64_t last_nanoseconds_;
};

}  // namespace zw
