#pragma once
// What the user asked for on the command line, or why it cannot be read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zw::app {

enum class Mode { Play, Sim, Bench, Help };

// The weapon indices the menu can hand over.
inline constexpr int first_weapon = 0;
inline constexpr int last_weapon = 6;

struct Options {
    Mode mode = Mode::Sim;
    std::uint64_t seed = 1;
    int rounds = 1;
    int jobs = 1;
    bool json = false;
    std::optional<std::filesystem::path> data_dir;
    std::vector<int> agent_counts;   // bench only: horde sizes
    std::vector<int> zombie_counts;  // bench only: game scenario sizes; with neither set, both default sets run
    double seconds = 60.0;          // sim only: game seconds per round
    std::optional<int> weapon;      // sim only: weapon index 0 to 6; the menu's choice when empty
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult parse_command_line(const std::vector<std::string>& arguments);
std::string usage_text();

}  // namespace zw::app
