#pragma once
// What one headless round did, for people and for tools.
#include <cstdint>
#include <ostream>
#include <vector>

namespace zw::app {

struct RoundReport {
    std::uint64_t seed = 0;
    double game_seconds = 0.0;
    long long frames = 0;
    int wave_reached = 0;      // the wave number on screen at the end
    int zombies_alive = 0;
    int zombies_made = 0;      // clones ever made: the pools keep this bounded
    int money_for_round = 0;
    int live_objects = 0;
    int player_level = 0;
    int perks_taken = 0;
    int resurrections = 0;
    bool round_ended = false;  // the player gave up and went back to the menu
    int money_banked = 0;
};

void print_reports(std::ostream& out, const std::vector<RoundReport>& reports, bool json);

}  // namespace zw::app
