/*
 * Turns the text "K/N" into a shard, or into the sentence that says why it is none. Both public
 * functions run the same read and keep one half of its result, so a text has a problem exactly
 * when it gives no shard.
 */
#include "app/shard.h"

#include <charconv>

namespace zw::app {
namespace {

// Digits only, as the other whole numbers of the command line: no sign, no
// spaces, nothing after.
std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    // The first character is checked by hand because from_chars would accept a leading minus.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // A number too large for an int comes back as an error, and "3x" leaves `end` before the x;
    // both are refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct ShardRead {
    std::optional<Shard> shard;
    std::string problem;
};

ShardRead read(std::string_view text) {
    const std::string quoted = "'" + std::string(text) + "'";
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return {std::nullopt, quoted + " is not K/N (shard K of N, e.g. 3/8)"};
    // The cut is at the first slash, so "3/8/2" fails on its count, "8/2".
    const std::optional<int> index = whole_number(text.substr(0, slash));
    const std::optional<int> count = whole_number(text.substr(slash + 1));
    if (!index || !count) return {std::nullopt, quoted + " is not K/N with K and N whole numbers (e.g. 3/8)"};
    if (*count < 1) return {std::nullopt, quoted + ": N, the number of shards, is at least 1"};
    if (*index < 1 || *index > *count) {
        return {std::nullopt, quoted + ": K is from 1 to N (" + std::to_string(*count) + ")"};
    }
    return {Shard{*index, *count}, {}};
}

}  // namespace

std::optional<Shard> read_shard(std::string_view text) { return read(text).shard; }

std::string shard_problem(std::string_view text) { return read(text).problem; }

}  // namespace zw::app
