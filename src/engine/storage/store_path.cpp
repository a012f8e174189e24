/*
 * Chooses the store's path by trying candidates in order and taking the first usable one, without
 * touching the disk.
 */
#include "engine/storage/store_path.h"

#include <cstdlib>

namespace zw {
namespace {

constexpr const char* store_file_name = "save.sqlite";
constexpr const char* game_folder_name = "zombie-waves";

std::optional<std::string> process_environment(const char* name) {
    const char* value = std::getenv(name);
    // Building a string from a null pointer is undefined, so unset is handled apart; a variable
    // set to nothing comes back as an empty string.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

std::filesystem::path default_store_path(const std::optional<std::filesystem::path>& data_dir,
                                         const EnvironmentLookup& environment) {
    if (data_dir && !data_dir->empty()) return *data_dir / store_file_name;
    const std::optional<std::string> data_home = environment("XDG_DATA_HOME");
    // With XDG_DATA_HOME set to "data" and HOME to /home/player, the relative value is passed over
    // and the result is /home/player/.local/share/zombie-waves/save.sqlite.
    if (data_home && !data_home->empty() && std::filesystem::path(*data_home).is_absolute()) {
        return std::filesystem::path(*data_home) / game_folder_name / store_file_name;
    }
    const std::optional<std::string> home = environment("HOME");
    if (home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / game_folder_name / store_file_name;
    }
    return std::filesystem::path(".") / "zombie-waves-save.sqlite";
}

std::filesystem::path default_store_path(const std::optional<std::filesystem::path>& data_dir) {
    return default_store_path(data_dir, process_environment);
}

}  // namespace zw
