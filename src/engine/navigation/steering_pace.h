#pragma once
// How often the crowd steers. The benchmark's bare replays pace their crowds
// with it too, so that they do the same library work as the game.

namespace zw {

// Paces the crowd's updates. DetourCrowd steers (chooses each agent's
// velocity round its neighbours and walls, pushes overlapping agents apart)
// once `interval` seconds have passed, by all the time since its last update;
// in the frames between, agents glide on at the velocity it gave them. The
// first frame always steers; an interval of 0 steers every frame.
class SteeringPace {
public:
    explicit SteeringPace(float interval = 0.0f) : interval_(interval) {}

    // Counts a frame of `dt` seconds: the seconds to update the crowd by now,
    // or 0 when the agents glide this frame.
    float frame(float dt);
    // Seconds since the crowd's last update, as of the last frame().
    float gliding() const { return since_update_; }

private:
    float interval_;
    float since_update_ = 0.0f;
    bool started_ = false;
};

}  // namespace zw
