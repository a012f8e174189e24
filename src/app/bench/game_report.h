#pragma once
// The game benchmark's figures for people (tables) and for tools (JSON),
// with the targets they are held to. A target takes the worse of the two
// stages, so the settled horde always counts, and frame costs are read as
// the thread's processor time, which a busy shared machine does not inflate.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/bench/bench_report.h"
#include "app/bench/game_bench.h"

namespace zw::bench {

std::vector<TargetCheck> check_game_targets(const std::vector<GameFigures>& results);

void print_game_tables(std::ostream& out, const std::vector<GameFigures>& results, std::uint64_t seed);
std::string game_json(const std::vector<GameFigures>& results, std::uint64_t seed);

}  // namespace zw::bench
