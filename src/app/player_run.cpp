#include "app/player_run.h"

#include <sstream>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "app/menu_shopper.h"
#include "app/round_tally.h"
#include "app/session_notes.h"
#include "manager/game_manager.h"
#include "engine/storage/store_lock.h"
#include "engine/trace/json_lines_trace.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"

namespace zw::app {
namespace {

constexpr float frame_seconds = 1.0f / 60.0f;
// Game time stands still while a panel is open, so real time bounds a round
// too: a panel nobody can close must not hang the runner.
constexpr double real_seconds_per_game_second = 3.0;
constexpr double real_seconds_to_leave = 60.0;
constexpr int sim_local_hour = 12;

struct Clocks {
    double game = 0.0;
    double real = 0.0;
    std::int64_t frames = 0;
};

Clocks read_clocks(const World& world) {
    return {world.clock().time(), world.clock().real_time(), world.clock().frame_count()};
}

// Plays until the player is back in the menu, or until the time limit, when
// the player leaves through the end-of-round panel's own way out.
bool play_until_menu(GameSession& session, double seconds) {
    World& world = session.world();
    const Clocks start = read_clocks(world);
    const double real_limit = start.real + seconds * real_seconds_per_game_second;
    while (session.in_game() && world.clock().time() - start.game < seconds && world.clock().real_time() < real_limit) {
        world.run_frame(frame_seconds);
    }
    if (!session.in_game()) return false;
    if (PlayerMove* player = world.find_object_of_type<PlayerMove>()) {
        session.mark(tape_note(SessionNote::LeaveRound));
        player->MainMenu();
    }
    const double leave_limit = world.clock().real_time() + real_seconds_to_leave;
    while (session.in_game() && world.clock().real_time() < leave_limit) world.run_frame(frame_seconds);
    return true;
}

RoundReport play_one_round(GameSession& session, RoundTally& tally, const PlayerPlan& plan, int round) {
    World& world = session.world();
    RoundReport report;
    report.player = plan.player;
    report.round = round;
    report.seed = plan.seed;
    session.take_gift();
    MenuShopper(world).shop(ShoppingPolicy{!plan.weapon, !plan.skin});
    session.mark(tape_note(SessionNote::RoundBegins));
    tally.begin_round();
    const Clocks start = read_clocks(world);
    if (!session.start_round()) return report;
    if (const GameManager* manager = world.find_object_of_type<GameManager>()) {
        report.weapon = manager->char_data_for_game.weapon;
        report.skin = manager->char_data_for_game.skin;
    }
    report.cut_short = play_until_menu(session, plan.seconds);
    const Clocks end = read_clocks(world);
    report.game_seconds = end.game - start.game;
    report.frames = end.frames - start.frames;
    tally.fill(report);
    session.mark(tape_note(SessionNote::RoundEnds, report.cut_short ? 1 : 0));
    return report;
}

// With another game on the store, no round is played. Without a lock file
// the store itself is most likely out of reach too, and its opening says why.
std::optional<StoreLock> own_store(const PlayerPlan& plan, PlayerOutcome& outcome) {
    if (!plan.store_file) return std::nullopt;
    StoreLockTaking taking = StoreLock::take(*plan.store_file);
    if (taking.outcome != StoreLock::Outcome::Owned) outcome.problems = "zombie-waves sim: " + taking.problem + "\n";
    outcome.refused = taking.outcome == StoreLock::Outcome::InUse;
    return std::move(taking.lock);
}

}  // namespace

PlayerOutcome play_player(std::shared_ptr<const GameAssets> assets, const PlayerPlan& plan) {
    PlayerOutcome outcome;
    const std::optional<StoreLock> lock = own_store(plan, outcome);
    if (outcome.refused) return outcome;
    std::ostringstream lines;
    RoundTally* tally = nullptr;
    JsonLinesTrace* trace_file = nullptr;
    SessionSetup setup;
    setup.seed = plan.seed;
    setup.store_file = plan.store_file;
    setup.adverts = plan.adverts;
    setup.weapon = plan.weapon;
    setup.skin = plan.skin;
    // The gift's hour rule reads the hour of day; a headless run keeps it
    // fixed, so that the same seed gives the same rounds at any time.
    setup.local_hour = sim_local_hour;
    setup.recorder = plan.recorder;
    setup.content_digest = plan.content_digest;
    setup.run = plan.run;
    setup.before_menu = [&](World& world) {
        std::unique_ptr<JsonLinesTrace> file;
        if (plan.trace) {
            file = std::make_unique<JsonLinesTrace>(lines, nlohmann::json{{"player", plan.player}, {"round", 0}});
            trace_file = file.get();
        }
        tally = &world.trace().listen<RoundTally>(std::move(file));
    };
    GameSession session(std::move(assets), setup);
    if (!session.store_problem().empty()) outcome.problems += session.store_problem() + "\n";
    install_autopilot(session.world(), plan.style);
    for (int round = 1; round <= plan.rounds; ++round) {
        session.mark(tape_note(SessionNote::Round, round));
        if (trace_file) trace_file->set_extra("round", round);
        outcome.rounds.push_back(play_one_round(session, *tally, plan, round));
    }
    // The run is over as a program's end would be: the game stores what it
    // keeps across runs.
    session.world().quit_application();
    outcome.trace_lines = lines.str();
    return outcome;
}

}  // namespace zw::app
