#pragma once
// Records a session as it is played, into a file written as it goes: the
// world's frames and the input they sampled, widgets used from outside the
// game's own code (between frames, or while the input was sampled, where
// the autopilot presses), focus changes, and, through the hooks the session
// wires (the wall clock's filter, the advert decorator), the hours of day
// and the advert answers the game read. Uses made by the game's own code
// inside a frame are the game's, and a replay makes them again by itself.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/replay/replay_format.h"
#include "engine/replay/session_witness.h"

namespace zw {

class SessionRecorder final : public SessionWitness {
public:
    // Null, with the reason in `problem`, when the file cannot be written.
    static std::unique_ptr<SessionRecorder> open(const std::filesystem::path& file, std::string& problem);

    void begin(const TapeHeader& header) { writer_.header(header); }
    // The program is done with the session: the file says so.
    void finish();
    // A mark of the driver's own between frames.
    void note(TapeNote note);
    void hour_read(int hour) { writer_.hour(hour); }
    void advert_ready(bool ready) { writer_.ready_answer(ready); }
    void advert_result(ShowResult result) { writer_.result(result); }
    // False once a write has failed (a full disk): the file then ends early.
    bool good() const { return writer_.good(); }

    void frame_begins(float real_seconds) override;
    void sampling_begins() override { phase_ = Phase::Sampling; }
    void input_sampled(const InputFrame& frame) override;
    void frame_ends() override;
    void widget_use_begins(const WidgetUse& use) override;
    void widget_use_ends() override { --use_depth_; }
    void focus_changes(bool focused) override;

private:
    enum class Phase { Between, InFrame, Sampling };

    explicit SessionRecorder(std::ofstream file) : file_(std::move(file)), writer_(file_) {}

    std::ofstream file_;
    TapeWriter writer_;
    Phase phase_ = Phase::Between;
    int use_depth_ = 0;
    float frame_seconds_ = 0.0f;
    InputFrame sampled_;
    bool finished_ = false;
};

}  // namespace zw
