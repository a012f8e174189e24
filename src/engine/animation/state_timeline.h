#pragma once
// Where the moments of a state lie on its own time line: the seconds since
// the state was entered, which keep counting past the clip's end (a looping
// clip starts a new pass at each multiple of its length; a clip that does
// not loop holds its last pose). A step from `from` to `to` meets every
// moment in (from, to]; entering meets the moments at time 0.
//
// Frame times are floats and add up with rounding, so moments are compared
// with a little slack: an event at 0.5 s is met by a time of 0.4999999. The
// slack shifts both ends of every interval alike, so consecutive steps still
// meet each moment exactly once.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/animation/animator_controller.h"

namespace zw {

inline constexpr double clip_time_slack = 1e-5;

// A step meets at most this many passes of a looping clip. A long frame, a
// speed the game raised or a very short loop would otherwise repeat the
// clip's events without bound in one frame. Only the latest passes are met:
// the events of a pass that lasted a sliver of one frame were never seen.
inline constexpr int most_passes_per_step = 16;

// Calls `fire(event, moment)` for each event met on entering the state, in
// order, until `fire` returns false; returns false then.
template <class Fire>
bool fire_entry_events(const AnimatorState& state, Fire&& fire) {
    for (const AnimatorEvent& event : state.events) {
        if (event.time > clip_time_slack) break;
        if (!fire(event, 0.0)) return false;
    }
    return true;
}

// The same for each event met by a step from `from` to `to`: pass by pass,
// and within a pass in clip order, so the end of one pass comes before the
// start of the next.
template <class Fire>
bool fire_crossed_events(const AnimatorState& state, double from, double to, Fire&& fire) {
    if (state.events.empty() || !(to > from) || !std::isfinite(to)) return true;
    const double low = from + clip_time_slack;
    const double high = to + clip_time_slack;
    const double length = state.length;
    const bool passes = state.loop && length > 0.0;
    const double first = passes ? std::floor(low / length) : 0.0;
    const double last = passes ? std::floor(high / length) : 0.0;
    // Counted in integers: past 2^53 adding 1 to a pass number changes nothing.
    const double kept_first = std::max(first, last - (most_passes_per_step - 1));
    const int kept = static_cast<int>(std::min(last - kept_first + 1.0, double{most_passes_per_step}));
    for (int i = 0; i < kept; ++i) {
        const double pass = kept_first + i;
        for (const AnimatorEvent& event : state.events) {
            const double moment = pass * length + event.time;
            if (moment > low && moment <= high && !fire(event, moment)) return false;
        }
    }
    return true;
}

// The earliest moment in (from, to] at which an exit time of the state's own
// transitions comes, if one does.
std::optional<double> next_exit_moment(const AnimatorState& state, double from, double to);

// Whether the exit time of `transition` has come at `time`. A clip that does
// not loop stays past its exit time once there; a looping one is at it only
// at the moments next_exit_moment gives.
bool exit_time_reached(const AnimatorState& state, const AnimatorTransition& transition, double time);

// The state's time in clip lengths; a clip of length 0 counts as finished.
double normalized_time(const AnimatorState& state, double time);

}  // namespace zw
