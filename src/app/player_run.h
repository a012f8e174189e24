#pragma once
// One player's evening: rounds in a row on one saved store, from the menu
// into the arena and back, as a person would play them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot_style.h"
#include "app/round_report.h"
#include "engine/ads/simulated_advertising.h"

namespace zw {
struct GameAssets;
class SessionRecorder;
}

namespace zw::app {

struct PlayerPlan {
    int player = 1;
    std::uint64_t seed = 1;
    int rounds = 1;
    double seconds = 900.0;  // game seconds per round at most
    std::optional<int> weapon;
    std::optional<int> skin;
    AdvertPolicy adverts = AdvertPolicy::AlwaysFinish;
    AutopilotStyle style = AutopilotStyle::Careful;
    std::optional<std::filesystem::path> store_file;  // a fresh store in memory when empty
    bool trace = false;  // keep the trace's JSON lines
    // The session recorded into this, headed by the content's digest (one player only).
    std::shared_ptr<SessionRecorder> recorder;
    std::string content_digest;
    std::string run;  // the run's flags as JSON, kept in the recording for its replay's report
};

struct PlayerOutcome {
    std::vector<RoundReport> rounds;
    std::string trace_lines;  // one JSON object per line, when the plan asked for it
    std::string problems;     // lines for the user: a store that could not be used...
    bool refused = false;     // another game owns the store, so none of the rounds was played
};

PlayerOutcome play_player(std::shared_ptr<const GameAssets> assets, const PlayerPlan& plan);

}  // namespace zw::app
