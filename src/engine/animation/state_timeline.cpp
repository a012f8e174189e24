/*
 * Finds where exit times fall on a state's time line, in seconds since it was entered. The search
 * for the next moment in a step and the test of whether one has come use the same slack, so a time
 * found by the first passes the second for the transition that gave it.
 */
#include "engine/animation/state_timeline.h"

#include <algorithm>

namespace zw {
namespace {

// The first moment after `after` at which `transition`'s exit time comes.
std::optional<double> exit_moment_after(const AnimatorState& state, const AnimatorTransition& transition,
                                        double after) {
    const double length = state.length;
    if (length <= 0.0) return std::nullopt;  // at its end from the start: no moment to stop at
    const double exit = transition.exit_time;
    if (!state.loop) {
        const double moment = exit * length;
        return moment > after ? std::optional<double>(moment) : std::nullopt;
    }
    // Passes at exit, exit + 1, exit + 2, ... clip lengths.
    double pass = std::max(0.0, std::ceil(after / length - exit));
    // Steps past a moment equal to `after`: with length 2, exit 0.25 and `after` 2.5, pass 1 gives
    // 2.5 again, so pass 2, at 4.5, is taken.
    if ((exit + pass) * length <= after) pass += 1.0;
    return (exit + pass) * length;
}

}  // namespace

std::optional<double> next_exit_moment(const AnimatorState& state, double from, double to) {
    std::optional<double> earliest;
    for (const AnimatorTransition& transition : state.transitions) {
        if (!transition.has_exit_time) continue;
        const std::optional<double> moment = exit_moment_after(state, transition, from + clip_time_slack);
        if (moment && *moment <= to + clip_time_slack && (!earliest || *moment < *earliest)) earliest = moment;
    }
    return earliest;
}

bool exit_time_reached(const AnimatorState& state, const AnimatorTransition& transition, double time) {
    const double length = state.length;
    if (length <= 0.0) return true;
    const double exit_seconds = transition.exit_time * length;
    if (!state.loop) return time + clip_time_slack >= exit_seconds;
    // Rounding picks the nearest pass, so a time just short of its moment still counts; a negative
    // result lies before the first one.
    const double passes = std::round((time - exit_seconds) / length);
    return passes >= 0.0 && std::fabs(time - exit_seconds - passes * length) <= clip_time_slack;
}

double normalized_time(const AnimatorState& state, double time) {
    return state.length > 0.0f ? time / state.length : 1.0;
}

}  // namespace zw
