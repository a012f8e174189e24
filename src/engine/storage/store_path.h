#pragma once
// Where the save store lives when the player has not said otherwise.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zw {

// Value of an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// In order: data_dir/save.sqlite when a non-empty data_dir is given;
// $XDG_DATA_HOME/zombie-waves/save.sqlite when that is set, non-empty and
// absolute (the XDG rules say a relative one is to be ignored);
// $HOME/.local/share/zombie-waves/save.sqlite when HOME is non-empty;
// else ./zombie-waves-save.sqlite.
std::filesystem::path default_store_path(const std::optional<std::filesystem::path>& data_dir,
                                         const EnvironmentLookup& environment);

// The same, reading the process environment.
std::filesystem::path default_store_path(const std::optional<std::filesystem::path>& data_dir);

}  // namespace zw
