/*
 * Plays a recorded tape through a game session and gathers its rounds and trace lines. The
 * replayer sets each frame's length and passes the tape's notes to the cutter, which yields the
 * rounds at the end. replay_tape() makes none of replay_refusal()'s checks itself, so a caller has
 * to ask that first.
 */
#include "app/replay_run.h"

#include <sstream>

#include "app/game_session.h"
#include "app/round_cutter.h"
#include "app/round_tally.h"
#include "engine/replay/session_replayer.h"
#include "engine/trace/json_lines_trace.h"
#include "scenes/game_assets.h"

namespace zw::app {

// An empty answer means the tape can be played. The version is compared first, so a tape that
// differs in both version and content is refused for its version.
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
    // Declared before the session so that it outlives it: the trace writes into this stream.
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
    // Built after the session, whose setup fills in both pointers; trace_file stays null without a
    // trace.
    RoundCutter cutter(session.world(), tally, trace_file, tape.header.seed);
    replayer.on_note([&cutter](const TapeNote& note) { cutter.note(note); });
    while (!replayer.done() && replayer.problem().empty()) session.run_frame(replayer.next_frame_seconds());
    replayer.finish();
    // A replay stopped by a problem still returns the frames, rounds and trace lines it got to.
    outcome.problem = replayer.problem();
    outcome.frames = replayer.frames_played();
    outcome.rounds = cutter.take_rounds();
    outcome.trace_lines = lines.str();
    return outcome;
}

}  // namespace zw::app
