#pragma once
// What the user asked for on the command line, or what to say instead: the
// help of a command, or why the line cannot be used.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot_style.h"
#include "app/shard.h"
#include "engine/ads/simulated_advertising.h"

namespace zw::app {

enum class Mode { Play, Sim, Bench, LabMerge };

// The weapon and skin indices the menu can hand over.
inline constexpr int first_weapon = 0;
inline constexpr int last_weapon = 6;
inline constexpr int first_skin = 0;
inline constexpr int last_skin = 6;

// The largest values the runners accept: beyond them a run would not end in
// any useful time or would not fit in memory.
inline constexpr double longest_round_seconds = 24.0 * 3600.0;
inline constexpr int most_rounds = 1000;
inline constexpr int most_players = 100000;
inline constexpr long long most_games = 1000000;  // players times rounds
inline constexpr int most_jobs = 256;
inline constexpr int most_agents = 20000;
inline constexpr int smallest_window_width = 320;
inline constexpr int largest_window_width = 7680;
inline constexpr int smallest_window_height = 180;
inline constexpr int largest_window_height = 4320;

struct Options {
    Mode mode = Mode::Sim;
    std::uint64_t seed = 1;
    int rounds = 1;    // sim: rounds in a row per player
    int players = 1;   // sim: independent players
    int jobs = 1;      // sim: players played side by side
    bool json = false;
    bool quiet = false;
    std::optional<std::filesystem::path> data_dir;     // a fresh store in memory when empty
    std::optional<std::filesystem::path> content_dir;  // the shipped content when empty
    std::optional<std::filesystem::path> trace_file;
    std::optional<std::filesystem::path> record_file;  // the session recorded into it
    std::optional<std::filesystem::path> replay_file;  // a recorded session played instead
    std::vector<int> agent_counts;   // bench only: horde sizes
    std::vector<int> zombie_counts;  // bench only: game scenario sizes; with neither set, both default sets run
    bool sim_speed = false;          // bench only: the headless game's speed instead
    int speed_jobs = 8;              // bench --sim: rounds, played alone and then on this many threads
    double soak_seconds = 0.0;       // bench only: game seconds each game scenario plays on, memory read each minute
    double seconds = 900.0;         // sim only: game seconds per round at most
    std::optional<int> weapon;      // sim and play: the menu's choice when empty
    std::optional<int> skin;        // sim only: the menu's choice when empty
    std::optional<Shard> shard;     // sim only: every player when empty
    AutopilotStyle autopilot_style = AutopilotStyle::Careful;  // sim only
    // sim: AlwaysFinish when not chosen; play: the window's own desktop policy.
    std::optional<AdvertPolicy> adverts;
    // play only: the window, and a picture of it taken after some game time.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool autopilot = false;
    std::optional<std::filesystem::path> screenshot;
    // Game seconds; with several, a picture at each (play_runner names them).
    std::vector<double> screenshot_after{3.0};
    bool lineup = false;            // play only: every zombie kind in a row before the player
    std::optional<std::string> lineup_kind;  // play --lineup --kind: that kind alone
    std::optional<std::string> stage;  // play only: a screen to bring the game to for the picture
    bool render = false;            // bench only: the window's frame time instead of the engine's
    bool no_hud = false;            // bench --render: no widgets drawn, to weigh the HUD against a run with them
    std::optional<int> graphics;    // play and bench --render: the menu's graphics level (0 low to 2 high)
    std::vector<std::filesystem::path> lab_files;  // lab merge: the outputs of shards
};

struct ParseResult {
    std::optional<Options> options;  // empty: print `message` and exit with `exit_code`
    std::string message;             // help (exit 0, standard output) or the complaint (exit 2)
    int exit_code = 0;
};

// With no arguments at all, `has_display` chooses between playing and the help.
ParseResult parse_command_line(const std::vector<std::string>& arguments, bool has_display = false);

// "zombie-waves" and its version, as --version prints it.
std::string version_line();

// The --ads word for a policy.
std::string advert_policy_name(AdvertPolicy policy);

// The one-line usage of a command ("sim", "play", "bench", "lab merge"), or of the program.
std::string usage_line(std::string_view command = {});

}  // namespace zw::app
