#pragma once
// How play --replay shows a recording: the recorded frames at the pace they
// were played (1x) or 2, 4 or 8 times as fast, paused, or a frame at a time.
// A screenshot run plays one recorded frame per step, so that its picture is
// taken after the very frame the recorded session's would have been.
#include <string>

namespace zw {
class SessionReplayer;
}

namespace zw::app {

class GameSession;

class ReplayPace {
public:
    explicit ReplayPace(bool frame_per_step) : frame_per_step_(frame_per_step) {}

    void toggle_pause() { paused_ = !paused_; }
    // While paused: the next step plays one frame.
    void step() { step_ = true; }
    // 0 to 3: 1x, 2x, 4x, 8x.
    void set_speed(int index);

    // Plays the frames that `real_seconds` of watching owe; false when the recording is over.
    bool run(GameSession& session, SessionReplayer& replayer, double real_seconds);
    // For the window's title.
    std::string state() const;

private:
    bool frame_per_step_;
    bool paused_ = false;
    bool step_ = false;
    int speed_ = 1;
    double owed_seconds_ = 0.0;
    bool over_ = false;
};

}  // namespace zw::app
