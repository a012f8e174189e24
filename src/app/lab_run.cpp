/*
 * Records the flags behind a run as a LabRun and carries it to JSON and back. An unset weapon or
 * skin travels as null under its key, while an unset shard has no key at all, and the reader
 * relies on that difference. A field added to the struct has to be added to all three conversions,
 * or runs that differ in it can compare equal.
 */
#include "app/lab_run.h"

namespace zw::app {
namespace {

// Null keeps an unset choice apart from index 0, and keeps the key there for at() to find.
nlohmann::json optional_index(const std::optional<int>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

std::optional<int> read_optional_index(const nlohmann::json& value) {
    if (value.is_null()) return std::nullopt;
    return value.get<int>();
}

}  // namespace

LabRun lab_run_of(const Options& options, std::string content) {
    LabRun run;
    run.seed = options.seed;
    run.players = options.players;
    run.rounds = options.rounds;
    run.seconds = options.seconds;
    run.weapon = options.weapon;
    run.skin = options.skin;
    // No policy given is recorded as AlwaysFinish, so it compares equal to naming that policy
    // outright.
    run.ads = advert_policy_name(options.adverts.value_or(AdvertPolicy::AlwaysFinish));
    run.autopilot = options.autopilot_style == AutopilotStyle::Novice ? "novice" : "careful";
    run.content = std::move(content);
    run.shard = options.shard;
    return run;
}

nlohmann::json to_json(const LabRun& run) {
    nlohmann::json json = {{"seed", run.seed},
                           {"players", run.players},
                           {"rounds", run.rounds},
                           {"seconds", run.seconds},
                           {"weapon", optional_index(run.weapon)},
                           {"skin", optional_index(run.skin)},
                           {"ads", run.ads},
                           {"autopilot", run.autopilot},
                           {"content", run.content}};
    if (run.shard) json["shard"] = {{"index", run.shard->index}, {"count", run.shard->count}};
    return json;
}

LabRun lab_run_from_json(const nlohmann::json& json) {
    LabRun run;
    run.seed = json.at("seed").get<std::uint64_t>();
    run.players = json.at("players").get<int>();
    run.rounds = json.at("rounds").get<int>();
    run.seconds = json.at("seconds").get<double>();
    run.weapon = read_optional_index(json.at("weapon"));
    run.skin = read_optional_index(json.at("skin"));
    run.ads = json.at("ads").get<std::string>();
    // Runs written before the novice came were all careful.
    run.autopilot = json.value("autopilot", std::string("careful"));
    run.content = json.at("content").get<std::string>();
    if (json.contains("shard")) {
        // Once the key is there both numbers must be: half a shard throws instead of passing for a
        // whole run.
        const nlohmann::json& shard = json.at("shard");
        run.shard = Shard{shard.at("index").get<int>(), shard.at("count").get<int>()};
    }
    return run;
}

}  // namespace zw::app
