#pragma once
// Follows the runner's notes in a replay: the trace's round label, the
// runner's own moves (leaving a round at its time limit, the window's
// how-to-play card), and, when there
// is a tally, each round's report from its first note to its last, as
// play_player made them.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/round_report.h"
#include "engine/replay/replay_tape.h"

namespace zw {
class JsonLinesTrace;
class World;
}  // namespace zw

namespace zw::app {

class RoundTally;

// Recordings hold one player's session, as the window plays it.
inline constexpr int replayed_player = 1;

class RoundCutter {
public:
    RoundCutter(World& world, RoundTally* tally, JsonLinesTrace* trace, std::uint64_t seed)
        : world_(world), tally_(tally), trace_(trace), seed_(seed) {}

    void note(const TapeNote& note);
    // A round the recording stopped in comes as far as it went.
    std::vector<RoundReport> take_rounds();

private:
    void begin();
    void end(bool cut_short);
    void show_card(bool shown);

    World& world_;
    RoundTally* tally_;
    JsonLinesTrace* trace_;
    std::uint64_t seed_;
    int round_ = 0;
    std::optional<RoundReport> open_;
    double start_time_ = 0.0;
    std::int64_t start_frame_ = 0;
    std::vector<RoundReport> rounds_;
};

}  // namespace zw::app
