#pragma once
// Plays a recorded session back into a world built as the recorded one was
// (same seed, content and save): at the start of each frame it checks the
// frame's time step and makes what came from outside before it happen
// again, in order (widgets used, focus changes, the driver's notes, advert
// results posted for the frame); while the input is sampled it makes the
// autopilot's presses again and hands over the recorded input; it answers
// the game's readings of the hour and of advert readiness as recorded.
// Whatever the game asks that the recording does not hold (another build,
// other content) stops the replay with a problem instead of guessing.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "engine/ads/advertising_service.h"
#include "engine/input/input_provider.h"
#include "engine/replay/replay_tape.h"
#include "engine/replay/session_witness.h"

namespace zw {

class World;

class SessionReplayer final : public SessionWitness {
public:
    using NoteHandler = std::function<void(const TapeNote&)>;

    SessionReplayer(World& world, const Tape& tape) : world_(world), tape_(tape) {}

    void on_note(NoteHandler handler) { note_handler_ = std::move(handler); }
    bool done() const { return next_ >= tape_.frames.size(); }
    std::size_t frames_played() const { return next_; }
    // The time step of the frame the replay plays next (done() false).
    float next_frame_seconds() const { return tape_.frames[next_].real_seconds; }
    // After the last frame: what the program did as it closed.
    void finish();
    // Empty while the game follows the recording; "replay: ..." once not.
    const std::string& problem() const { return problem_; }

    int hour(int system_hour);
    bool advert_ready();
    void advert_shown(std::function<void(ShowResult)> on_result) { waiting_adverts_.push_back(std::move(on_result)); }
    void fill_input(InputFrame& frame) const;

    void frame_begins(float real_seconds) override;
    void sampling_begins() override;
    void frame_ends() override;

private:
    const TapeFrame& current() const { return in_tail_ ? tape_.after : tape_.frames[next_]; }
    void happen(const Between& between);
    void use_widget(const WidgetUse& use);
    void deliver(ShowResult result);
    void mismatch(const std::string& what);

    World& world_;
    const Tape& tape_;
    std::size_t next_ = 0;
    bool in_frame_ = false;
    bool in_tail_ = false;
    std::size_t hours_read_ = 0;
    std::size_t answers_read_ = 0;
    std::size_t results_due_ = 0;
    std::deque<std::function<void(ShowResult)>> waiting_adverts_;
    NoteHandler note_handler_;
    std::string problem_;
};

// The input layer's provider during a replay.
class ReplayInputProvider final : public InputProvider {
public:
    explicit ReplayInputProvider(const SessionReplayer& replayer) : replayer_(replayer) {}
    void sample(InputFrame& frame) override { replayer_.fill_input(frame); }

private:
    const SessionReplayer& replayer_;
};

// The advertising service during a replay: the recorded answers and results.
class ReplayAdvertising final : public AdvertisingService {
public:
    explicit ReplayAdvertising(SessionReplayer& replayer) : replayer_(replayer) {}
    bool is_ready(std::string_view) const override { return replayer_.advert_ready(); }
    void show(std::string_view, std::function<void(ShowResult)> on_result) override {
        if (on_result) replayer_.advert_shown(std::move(on_result));
    }
    void show_default() override {}

private:
    SessionReplayer& replayer_;
};

}  // namespace zw
