/*
 * Turns seconds of watching into recorded frames. At normal pace, run adds them to a debt that
 * frames pay off at their recorded lengths; paused, it plays a frame only when asked, and in
 * frame-per-step mode one per call. The first call that leaves nothing playable finishes the
 * replayer, once, and run returns false from then on.
 */
#include "app/window/replay_pace.h"

#include <algorithm>

#include "app/game_session.h"
#include "engine/replay/session_replayer.h"

namespace zw::app {
namespace {

// A machine too slow to keep up falls behind for a moment, not for ever.
constexpr int most_frames_per_step = 64;

}  // namespace

void ReplayPace::set_speed(int index) { speed_ = 1 << std::clamp(index, 0, 3); }

bool ReplayPace::run(GameSession& session, SessionReplayer& replayer, double real_seconds) {
    auto can_play = [&] { return !replayer.done() && replayer.problem().empty(); };
    if (paused_ && !frame_per_step_) {
        if (step_ && can_play()) session.run_frame(replayer.next_frame_seconds());
        step_ = false;
        owed_seconds_ = 0.0;
    } else if (frame_per_step_) {
        if (can_play()) session.run_frame(replayer.next_frame_seconds());
    } else {
        owed_seconds_ += real_seconds * speed_;
        // At 2x, 0.02 real seconds owe 0.04: two recorded frames of 0.016 s are played and 0.008 s
        // carries over to the next call.
        for (int played = 0; can_play() && owed_seconds_ >= replayer.next_frame_seconds(); ++played) {
            if (played == most_frames_per_step) {
                owed_seconds_ = 0.0;
                break;
            }
            owed_seconds_ -= replayer.next_frame_seconds();
            session.run_frame(replayer.next_frame_seconds());
        }
    }
    if (!can_play() && !over_) {
        over_ = true;
        replayer.finish();
    }
    return !over_;
}

std::string ReplayPace::state() const {
    if (over_) return "replay over (Esc leaves)";
    std::string text = "replay " + std::to_string(speed_) + "x";
    if (paused_) text += ", paused (. steps)";
    return text;
}

}  // namespace zw::app
