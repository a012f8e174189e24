#pragma once
// The horde benchmark's figures for people (a table) and for tools (one
// JSON document holding the same figures), with the targets they are held to.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/bench/horde_bench.h"

namespace zw::bench {

struct TargetCheck {
    std::string what;
    int agents = 0;
    double limit = 0.0;
    bool measured = false;  // that count was run (and both sides of a ratio)
    double value = 0.0;
    bool met = false;
};

std::vector<TargetCheck> check_targets(const std::vector<HordeFigures>& results);

void print_table(std::ostream& out, const std::vector<HordeFigures>& results, std::uint64_t seed);
std::string to_json(const std::vector<HordeFigures>& results, std::uint64_t seed);

}  // namespace zw::bench
