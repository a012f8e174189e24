#pragma once
// Who plays what: one plan per player, made from the command line.
#include <vector>

#include "app/command_line.h"
#include "app/player_run.h"

namespace zw::app {

// Player p (from 1) plays with seed + p - 1, so the same seeds are used by
// every arm of a comparison. With a data folder a single player keeps the
// store where the game keeps it; several players get a subfolder each.
// A shard plans only its own players, numbered as in the whole run.
std::vector<PlayerPlan> plan_players(const Options& options);

}  // namespace zw::app
