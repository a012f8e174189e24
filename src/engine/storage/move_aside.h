#pragma once
// Puts a save file that cannot be used out of the way, under a name that
// says when it happened, so the player (or we) can still look at it later.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace zw {

// "<name>.corrupt-YYYYMMDD-HHMMSS" in local time, beside the file.
std::filesystem::path moved_aside_path(const std::filesystem::path& file,
                                       std::chrono::system_clock::time_point when);

struct MoveAsideResult {
    std::optional<std::filesystem::path> moved_to;  // set when the file was moved
    std::string problem;                            // why not, otherwise
};

// Renames the file, and any journal SQLite keeps beside it, to the
// moved-aside name. An existing file of that name is never replaced: a
// "-2", "-3", ... suffix is added instead. Nothing is ever deleted.
MoveAsideResult move_aside(const std::filesystem::path& file,
                           std::chrono::system_clock::time_point when);

}  // namespace zw
