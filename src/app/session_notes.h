#pragma once
// The marks the runners leave in a recording between frames, so that a
// replay labels its trace and cuts its report into rounds as the recorded
// run did, and makes the runner's own moves (leaving a round at its time
// limit) again.
#include "engine/replay/replay_tape.h"

namespace zw::app {

enum class SessionNote : int {
    Round = 1,        // the trace's "round" from here on is the note's value
    RoundBegins = 2,  // a round's report starts counting
    RoundEnds = 3,    // and is done; the value is 1 when the runner cut it short
    LeaveRound = 4,   // the runner leaves the round through the end-of-round panel's way out
    // The window's how-to-play card, which the window opens and closes itself.
    HowToPlayShown = 5,
    HowToPlayClosed = 6,  // and the store keeps that it was seen
};

inline TapeNote tape_note(SessionNote note, int value = 0) { return TapeNote{static_cast<int>(note), value}; }

}  // namespace zw::app
