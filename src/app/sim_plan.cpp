/*
 * Makes the list of players a run will play, in rising order of number, each with its own seed
 * and, given a data folder, its own store file.
 */
#include "app/sim_plan.h"

#include <string>

#include "engine/storage/store_path.h"

namespace zw::app {

std::vector<PlayerPlan> plan_players(const Options& options) {
    std::vector<PlayerPlan> plans;
    for (int player = 1; player <= options.players; ++player) {
        // The number and seed come from the whole run: of 8 players, shard 2/4 plans 1 and 5, with
        // seed and seed + 4.
        if (options.shard && !options.shard->holds(player)) continue;
        PlayerPlan plan;
        plan.player = player;
        plan.seed = options.seed + static_cast<std::uint64_t>(player - 1);
        plan.rounds = options.rounds;
        plan.seconds = options.seconds;
        plan.weapon = options.weapon;
        plan.skin = options.skin;
        plan.adverts = options.adverts.value_or(AdvertPolicy::AlwaysFinish);
        plan.style = options.autopilot_style;
        plan.trace = options.trace_file.has_value();
        if (options.data_dir) {
            const std::filesystem::path folder =
                options.players == 1 ? *options.data_dir : *options.data_dir / ("player-" + std::to_string(player));
            plan.store_file = default_store_path(folder);
        }
        plans.push_back(plan);
    }
    return plans;
}

}  // namespace zw::app
