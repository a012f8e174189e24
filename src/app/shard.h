#pragma once
// One share of a sim's players, so that a lab can be split over machines and
// merged back: shard K of N plays the players p with p mod N = K - 1 (shard
// N of N starts at player N), each with the seed it has in the whole run.
#include <optional>
#include <string>
#include <string_view>

namespace zw::app {

struct Shard {
    int index = 1;  // K, from 1
    int count = 1;  // N

    bool holds(int player) const { return player % count == index - 1; }
    std::string text() const { return std::to_string(index) + "/" + std::to_string(count); }
    bool operator==(const Shard&) const = default;
};

// Reads "K/N"; empty when the text is not two whole numbers with K from 1 to N.
std::optional<Shard> read_shard(std::string_view text);
// Why `text` is no shard, or empty when it is one.
std::string shard_problem(std::string_view text);

}  // namespace zw::app
