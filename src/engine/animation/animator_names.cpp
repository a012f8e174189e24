/*
 * Hands out consecutive numbers for names from one process-wide table, where entries are added but
 * not removed, so a number once given stays the same.
 */
#include "engine/animation/animator_names.h"

#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace zw {
namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct NameTable {
    std::shared_mutex mutex;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
};

NameTable& names() {
    // Built on first use, so names can be numbered even during static initialisation.
    static NameTable table;
    return table;
}

}  // namespace

int animator_name_id(std::string_view name) {
    // A known name needs just the shared lock, which is released before the exclusive one is taken
    // below; holding both would deadlock.
    if (const int known = find_animator_name_id(name); known >= 0) return known;
    NameTable& table = names();
    const std::unique_lock lock(table.mutex);
    // Another thread may have given it a number between the two locks.
    return table.ids.try_emplace(std::string(name), static_cast<int>(table.ids.size())).first->second;
}

int find_animator_name_id(std::string_view name) {
    NameTable& table = names();
    const std::shared_lock lock(table.mutex);
    const auto found = table.ids.find(name);
    return found == table.ids.end() ? -1 : found->second;
}

}  // namespace zw
