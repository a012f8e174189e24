#pragma once
// A recorded session played back headless: the trace it writes and the
// report of its rounds, cut where the recording's runner marked them.
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/round_report.h"
#include "engine/replay/replay_tape.h"

namespace zw {
struct GameAssets;
}

namespace zw::app {

struct ReplayOutcome {
    std::vector<RoundReport> rounds;
    std::string trace_lines;
    std::string problem;  // "replay: ..." when the game left the recording
    std::size_t frames = 0;
};

// "replay: ..." when the tape was made by another program or with other
// content than `content_digest`; empty when it may be replayed.
std::string replay_refusal(const Tape& tape, const std::string& content_digest);

ReplayOutcome replay_tape(std::shared_ptr<const GameAssets> assets, const Tape& tape, bool trace);

// sim --replay FILE [--trace T] [--json]: the exit code.
int run_sim_replay(const Options& options, std::shared_ptr<const GameAssets> assets, const std::string& content_digest);

}  // namespace zw::app
