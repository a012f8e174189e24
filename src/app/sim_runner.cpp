/*
 * Runs a whole sim from the command line: it loads the content and takes its digest, then either
 * hands over to a replay or plans the players, plays them in jobs and prints one report. Each job
 * passes its outcome to one shared collector, which lets traces, problems and rounds out in the
 * order of the plans. The report goes to stdout, while problems and progress go to stderr, so JSON
 * output stays readable by a program.
 */
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "app/parallel_jobs.h"
#include "app/player_run.h"
#include "app/replay_run.h"
#include "app/round_report.h"
#include "app/runners.h"
#include "app/sim_plan.h"
#include "app/sim_trace_file.h"
#include "engine/content/content_digest.h"
#include "engine/replay/session_recorder.h"
#include "engine/storage/store_path.h"
#include "scenes/game_assets.h"

namespace zw::app {
namespace {

// Players finish in any order on several threads; their traces and the
// progress line go out in player order, so the output never depends on --jobs.
class OrderedOutput {
public:
    // There is one empty slot for each planned player, and a filled slot is what marks a player as
    // finished. `trace` is null when no trace is wanted, and it is borrowed, so the stream must
    // outlive this object.
    OrderedOutput(std::ostream* trace, bool progress, int players)
        : trace_(trace), progress_(progress), outcomes_(static_cast<std::size_t>(players)) {}

    // Called from the job threads; `index` is the place in the list of plans, not the player's
    // number. If index 1 finishes first, it is stored and nothing is written, because slot 0 is
    // still empty; when index 0 arrives, the loop writes both.
    void finished(int index, PlayerOutcome outcome) {
        std::lock_guard lock(mutex_);
        outcomes_[static_cast<std::size_t>(index)] = std::move(outcome);
        while (written_ < outcomes_.size() && outcomes_[written_]) {
            PlayerOutcome& done = *outcomes_[written_];
            if (trace_) *trace_ << done.trace_lines;
            std::cerr << done.problems;
            refused_ = refused_ || done.refused;
            done.trace_lines.clear();
            for (RoundReport& round : done.rounds) reports_.push_back(std::move(round));
            ++written_;
            if (progress_) std::cerr << "\rzombie-waves sim: " << written_ << "/" << outcomes_.size() << " players" << std::flush;
        }
    }

    // Some player's store is owned by another game.
    bool refused() const { return refused_; }

    // Wipes the progress line and moves the reports out, so a second call would find none. It
    // takes no lock: call it only when every job is done.
    std::vector<RoundReport> reports() {
        if (progress_) std::cerr << "\r\033[K" << std::flush;
        return std::move(reports_);
    }

private:
    std::mutex mutex_;
    std::ostream* trace_;
    bool progress_;
    std::vector<std::optional<PlayerOutcome>> outcomes_;
    std::size_t written_ = 0;
    bool refused_ = false;
    std::vector<RoundReport> reports_;
};

}  // namespace

int run_sim(const Options& options) {
    const std::filesystem::path content = options.content_dir.value_or(default_content_folder());
    const GameAssetsLoad load = load_game_assets(content);
    if (!load.assets) {
        std::cerr << "zombie-waves sim: the content cannot be used: " << load.problem << "\n";
        return 1;
    }
    const std::optional<std::string> digest = content_digest(content);
    if (!digest) {
        std::cerr << "zombie-waves sim: the content folder " << content.string() << " could not be read whole\n";
        return 1;
    }
    if (options.replay_file) return run_sim_replay(options, load.assets, *digest);
    std::ofstream trace;
    if (!open_sim_trace(options, trace)) return 2;
    std::vector<PlayerPlan> plans = plan_players(options);
    if (options.record_file) {
        std::string problem;
        // The recording is opened before anything plays, so a path that cannot be used ends the
        // run at once.
        plans.front().recorder = SessionRecorder::open(*options.record_file, problem);
        if (!plans.front().recorder) {
            std::cerr << "zombie-waves sim: --record: " << problem << "\n" << usage_line("sim") << "\n";
            return 2;
        }
        plans.front().content_digest = *digest;
        // The run's flags go along as JSON text, the form in which run_sim_replay reads them back
        // from a tape's header.
        plans.front().run = to_json(lab_run_of(options, *digest)).dump();
    }
    // The line redraws itself with carriage returns, which would only clutter a log file, so it
    // needs a terminal.
    const bool progress = !options.quiet && isatty(STDERR_FILENO) != 0;
    OrderedOutput output(options.trace_file ? &trace : nullptr, progress, static_cast<int>(plans.size()));
    run_in_jobs(
        static_cast<int>(plans.size()), options.jobs,
        [&](int index) { output.finished(index, play_player(load.assets, plans[static_cast<std::size_t>(index)])); },
        std::cerr);
    const std::vector<RoundReport> reports = output.reports();
    if (output.refused()) return 1;
    if (options.json) {
        print_json(std::cout, lab_run_of(options, *digest), reports);
    } else {
        if (!options.quiet) {
            std::cout << "zombie-waves sim: the autopilot plays each player's rounds from the menu and back; "
                         "a round ends when the player gives up after dying, or at its time limit.\n";
        }
        print_table(std::cout, reports);
    }
    if (!finish_sim_trace(options, trace)) return 1;
    return 0;
}

}  // namespace zw::app
