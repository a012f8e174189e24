/*
 * Renames a file and its SQLite companions to one shared, time-stamped name. A name is chosen
 * where neither the file nor any companion would land on something present, and then the file
 * moves first and the companions follow. The suffix stays the same throughout, so SQLite can still
 * pair the moved files.
 */
#include "engine/storage/move_aside.h"

#include <array>
#include <ctime>
#include <system_error>

namespace zw {
namespace {

// SQLite pairs these with a database by appending them to its file name; a
// journal left behind would be taken for the journal of the fresh store.
constexpr std::array<const char*, 3> companion_suffixes = {"-journal", "-wal", "-shm"};

// Appends to the name itself, where the / operator would start a new path component: "save.db"
// becomes "save.db-journal".
std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Also true for a dangling link: renaming onto it would replace the link.
bool present(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

// Companions count too, because rename replaces an existing file: a leftover "-wal" beside a free
// name would otherwise be lost.
bool taken(const std::filesystem::path& candidate) {
    if (present(candidate)) return true;
    for (const char* suffix : companion_suffixes) {
        if (present(with_suffix(candidate, suffix))) return true;
    }
    return false;
}

std::filesystem::path free_aside_path(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when) {
    const std::filesystem::path base = moved_aside_path(file, when);
    std::filesystem::path candidate = base;
    // Counting starts at 2 because the bare name is the first try; a taken "x" leads to "x-2",
    // then "x-3".
    for (int attempt = 2; taken(candidate); ++attempt) {
        candidate = with_suffix(base, "-" + std::to_string(attempt));
    }
    return candidate;
}

std::string rename_problem(const std::filesystem::path& from, const std::filesystem::path& to,
                           const std::error_code& error) {
    return "could not move " + from.string() + " to " + to.string() + ": " + error.message();
}

}  // namespace

std::filesystem::path moved_aside_path(const std::filesystem::path& file,
                                       std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The stamp takes 24 characters and a terminator, so 32 are enough; a longer format needs this
    // size checked, as strftime returns 0 when the result does not fit.
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), ".corrupt-%Y%m%d-%H%M%S", &local);
    return with_suffix(file, stamp.data());
}

MoveAsideResult move_aside(const std::filesystem::path& file, std::chrono::system_clock::time_point when) {
    const std::filesystem::path target = free_aside_path(file, when);
    std::error_code error;
    std::filesystem::rename(file, target, error);
    // Nothing has moved yet at this point, so the file and its companions are still together.
    if (error) return {std::nullopt, rename_problem(file, target, error)};
    for (const char* suffix : companion_suffixes) {
        const std::filesystem::path companion = with_suffix(file, suffix);
        if (!present(companion)) continue;
        std::filesystem::rename(companion, with_suffix(target, suffix), error);
        if (error) {
            // The file itself is already at target here, which the message says. Leaving moved_to
            // empty makes the store's opening stop, so no new store is created beside the
            // companion left behind.
            return {std::nullopt, "moved it to " + target.string() + ", but " +
                                      rename_problem(companion, with_suffix(target, suffix), error)};
        }
    }
    return {target, {}};
}

}  // namespace zw
