#include "app/replay_run.h"

#include <sstream>

#include "app/game_session.h"
#include "app/round_tally.h"
#include "app/session_notes.h"
#include "manager/game_manager.h"
#include "platform/replay/session_replayer.h"
#include "platform/trace/json_lines_trace.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"

namespace zw::app {
namespace {

// Recordings hold one player's session, as the window plays it.
constexpr int replayed_player = 1;

// Follows the runner's notes: the trace's round label, and each round's
// report from its first note to its last, as play_player made them.
class RoundCutter {
public:
    RoundCutter(World& world, RoundTally& tally, JsonLinesTrace* trace, std::uint64_t seed)
        : world_(world), tally_(tally), trace_(trace), seed_(seed) {}

    void note(const TapeNote& note);
    // A round the recording stopped in comes as far as it went.
    std::vector<RoundReport> take_rounds();

private:
    void begin();
    void end(bool cut_short);

    World& world_;
    RoundTally& tally_;
    JsonLinesTrace* trace_;
    std::uint64_t seed_;
    int round_ = 0;
    std::optional<RoundReport> open_;
    double start_time_ = 0.0;
    std::int64_t start_frame_ = 0;
    std::vector<RoundReport> rounds_;
};

void RoundCutter::note(const TapeNote& note) {
    switch (static_cast<SessionNote>(note.code)) {
        case SessionNote::Round:
            round_ = note.value;
            if (trace_ != nullptr) trace_->set_extra("round", round_);
            break;
        case SessionNote::RoundBegins: begin(); break;
        case SessionNote::RoundEnds: end(note.value != 0); break;
        case SessionNote::LeaveRound:
            if (PlayerMove* player = world_.find_object_of_type<PlayerMove>()) player->MainMenu();
            break;
    }
}

void RoundCutter::begin() {
    if (open_) end(true);
    open_ = RoundReport{};
    open_->player = replayed_player;
    open_->round = round_;
    open_->seed = seed_;
    tally_.begin_round();
    start_time_ = world_.clock().time();
    start_frame_ = world_.clock().frame_count();
}

void RoundCutter::end(bool cut_short) {
    if (!open_) return;
    RoundReport& report = *open_;
    if (const GameManager* manager = world_.find_object_of_type<GameManager>()) {
        report.weapon = manager->char_data_for_game.weapon;
        report.skin = manager->char_data_for_game.skin;
    }
    report.cut_short = cut_short;
    report.game_seconds = world_.clock().time() - start_time_;
    report.frames = world_.clock().frame_count() - start_frame_;
    tally_.fill(report);
    rounds_.push_back(std::move(report));
    open_.reset();
}

std::vector<RoundReport> RoundCutter::take_rounds() {
    end(true);
    return std::move(rounds_);
}

}  // namespace

std::string replay_refusal(const Tape& tape, const std::string& content_digest) {
    if (tape.header.program_version != program_version()) {
        return "replay: the recording was made by zombie-waves " + tape.header.program_version + "; this is " +
               std::string(program_version());
    }
    if (tape.header.content != content_digest) {
        return "replay: the recording was made with other content (digest " + tape.header.content +
               "; this content's is " + content_digest + ")";
    }
    if (tape.frames.empty()) return "replay: the recording holds no whole frame";
    return {};
}

ReplayOutcome replay_tape(std::shared_ptr<const GameAssets> assets, const Tape& tape, bool trace) {
    ReplayOutcome outcome;
    std::ostringstream lines;
    RoundTally* tally = nullptr;
    JsonLinesTrace* trace_file = nullptr;
    SessionSetup setup;
    setup.replay = &tape;
    setup.before_menu = [&](World& world) {
        std::unique_ptr<JsonLinesTrace> file;
        if (trace) {
            file = std::make_unique<JsonLinesTrace>(lines, nlohmann::json{{"player", replayed_player}, {"round", 0}});
            trace_file = file.get();
        }
        tally = &world.trace().listen<RoundTally>(std::move(file));
    };
    GameSession session(std::move(assets), setup);
    SessionReplayer& replayer = *session.replayer();
    RoundCutter cutter(session.world(), *tally, trace_file, tape.header.seed);
    replayer.on_note([&cutter](const TapeNote& note) { cutter.note(note); });
    while (!replayer.done() && replayer.problem().empty()) session.run_frame(replayer.next_frame_seconds());
    replayer.finish();
    outcome.problem = replayer.problem();
    outcome.frames = replayer.frames_played();
    outcome.rounds = cutter.take_rounds();
    outcome.trace_lines = lines.str();
    return outcome;
}

}  // namespace zw::app
