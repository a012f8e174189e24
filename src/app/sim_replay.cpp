#include <fstream>
#include <iostream>

#include "app/lab_run.h"
#include "app/replay_run.h"
#include "app/sim_trace_file.h"
#include "engine/replay/replay_format.h"

namespace zw::app {
namespace {

// The recorded run's flags, as the run that made the recording printed them;
// a window's session has none and reads as a run of its seed.
LabRun recorded_run(const Tape& tape, const Options& options, const std::string& content_digest) {
    if (!tape.header.run.empty()) {
        try {
            return lab_run_from_json(nlohmann::json::parse(tape.header.run));
        } catch (const nlohmann::json::exception&) {
            // A header that reads but names no run came from another writer; fall through.
        }
    }
    Options run = options;
    run.seed = tape.header.seed;
    return lab_run_of(run, content_digest);
}

}  // namespace

int run_sim_replay(const Options& options, std::shared_ptr<const GameAssets> assets, const std::string& content_digest) {
    const TapeReading reading = read_tape_file(*options.replay_file);
    if (!reading.tape) {
        std::cerr << reading.problem << "\n";
        return 1;
    }
    const Tape& tape = *reading.tape;
    if (const std::string refusal = replay_refusal(tape, content_digest); !refusal.empty()) {
        std::cerr << refusal << "\n";
        return 1;
    }
    std::ofstream trace;
    if (!open_sim_trace(options, trace)) return 2;
    if (!tape.finished && !options.quiet) {
        std::cerr << "replay: the recording stops after frame " << tape.frames.size()
                  << " (the program that made it was stopped before it ended the file); replaying what it holds\n";
    }
    const ReplayOutcome outcome = replay_tape(std::move(assets), tape, options.trace_file.has_value());
    if (trace.is_open()) trace << outcome.trace_lines;
    if (!finish_sim_trace(options, trace)) return 1;
    if (options.json) {
        print_json(std::cout, recorded_run(tape, options, content_digest), outcome.rounds);
    } else {
        print_table(std::cout, outcome.rounds);
    }
    if (!outcome.problem.empty()) {
        std::cerr << outcome.problem << "\n";
        return 1;
    }
    return 0;
}

}  // namespace zw::app
