#include "app/round_marks.h"

#include "app/session_notes.h"
#include "engine/trace/json_lines_trace.h"
#include "scenes/game_scenes.h"

namespace zw::app {

void RoundMarks::before_frame() {
    if (!in_round_ && session_.world().requested_scene() == game_scene_number) begin();
}

// A load asked for inside a frame (the autopilot's start) is seen only once it is done.
void RoundMarks::after_frame() {
    if (!in_round_ && session_.in_game()) begin();
    if (!in_round_ || session_.in_game() || session_.world().requested_scene() == game_scene_number) return;
    in_round_ = false;
    session_.mark(tape_note(SessionNote::RoundEnds));
}

void RoundMarks::begin() {
    in_round_ = true;
    ++round_;
    session_.mark(tape_note(SessionNote::Round, round_));
    if (trace_ != nullptr) trace_->set_extra("round", round_);
    session_.mark(tape_note(SessionNote::RoundBegins));
}

}  // namespace zw::app
