#pragma once
// The recording's file: "ZWREPLAY", a two-byte format number, then records
// written as the session goes. Each record is a kind byte, its length (a
// varint), its bytes and a CRC-32 of all three, so that damage anywhere is
// found and a file cut short by a killed program is told from it: the cut
// record and the unfinished frame are dropped, and the whole frames before
// them replay. A frame record stores only what changed since the frame
// before it (the time step, each of the four axes, the held keys).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/replay/replay_tape.h"

namespace zw {

inline constexpr std::uint16_t replay_format_version = 1;

class TapeWriter {
public:
    explicit TapeWriter(std::ostream& out) : out_(out) {}

    void header(const TapeHeader& header);
    void between(const Between& between);
    void sampled(const WidgetUse& use);
    void hour(int hour);
    void ready_answer(bool ready);
    void result(ShowResult result);
    // Closes the frame: everything written since the last frame belongs to
    // it. The file is flushed, so a kill loses at most the frame under way.
    void frame(float real_seconds, const InputFrame& input);
    void end();
    bool good() const { return out_.good(); }

private:
    void record(char kind, const std::string& payload);

    std::ostream& out_;
    float last_seconds_ = 0.0f;
    TapeAxes last_axes_{};
    std::vector<int> last_keys_;
};

struct TapeReading {
    std::optional<Tape> tape;
    std::string problem;  // "replay: what is wrong" when there is no tape
};

TapeReading read_tape(std::string_view bytes);
TapeReading read_tape_file(const std::filesystem::path& file);

// The axes and keys of a frame as the input layer hands them to the game.
InputFrame input_of(const TapeFrame& frame);

}  // namespace zw
