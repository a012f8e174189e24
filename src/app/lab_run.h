#pragma once
// What a sim's JSON output was made with: the flags that decide its rounds,
// the seeds, a digest of the content, and which players it holds. Outputs
// of shards are merged only when all of it but the shard agrees.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/shard.h"

namespace zw::app {

struct LabRun {
    std::uint64_t seed = 1;  // of player 1; player p plays seed + p - 1
    int players = 1;
    int rounds = 1;
    double seconds = 900.0;
    std::optional<int> weapon;  // the menu's choice when empty
    std::optional<int> skin;
    std::string ads = "finish";
    std::string autopilot = "careful";  // who played: careful or novice
    std::string content;         // content_digest of the folder played
    std::optional<Shard> shard;  // every player when empty

    bool holds(int player) const { return !shard || shard->holds(player); }
    bool operator==(const LabRun&) const = default;
};

LabRun lab_run_of(const Options& options, std::string content);
nlohmann::json to_json(const LabRun& run);
// Throws nlohmann::json::exception when a field is missing or of the wrong type.
LabRun lab_run_from_json(const nlohmann::json& json);

}  // namespace zw::app
