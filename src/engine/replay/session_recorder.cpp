/*
 * Turns what the world reports into tape records, using the current phase to decide where each
 * event belongs. A widget use is written as between frames or as sampled, and inside the rest of a
 * frame it is dropped. Step time and input are held until the frame ends, when one record closes
 * it.
 */
#include "engine/replay/session_recorder.h"

#include <cstring>
#include <cerrno>

namespace zw {

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::filesystem::path& file, std::string& problem) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        problem = "cannot write " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(out)));
}

void SessionRecorder::finish() {
    if (finished_) return;
    finished_ = true;
    writer_.end();
}

void SessionRecorder::note(TapeNote note) { writer_.between(Between{Between::Kind::Note, {}, false, note}); }

void SessionRecorder::frame_begins(float real_seconds) {
    phase_ = Phase::InFrame;
    frame_seconds_ = real_seconds;
    // Cleared so that a frame that samples nothing does not repeat the last frame's input.
    sampled_ = InputFrame{};
}

void SessionRecorder::input_sampled(const InputFrame& frame) {
    sampled_ = frame;
    phase_ = Phase::InFrame;
}

void SessionRecorder::frame_ends() {
    writer_.frame(frame_seconds_, sampled_);
    phase_ = Phase::Between;
}

void SessionRecorder::widget_use_begins(const WidgetUse& use) {
    // Only the outermost use counts: a button whose handler moves a slider takes the depth to 2,
    // and the slider goes unwritten.
    if (use_depth_++ > 0) return;
    if (phase_ == Phase::Between) writer_.between(Between{Between::Kind::Widget, use, false, {}});
    if (phase_ == Phase::Sampling) writer_.sampled(use);
}

void SessionRecorder::focus_changes(bool focused) {
    if (phase_ == Phase::Between) writer_.between(Between{Between::Kind::Focus, {}, focused, {}});
}

}  // namespace zw
