#pragma once
// What each headless round did, for people (a table) and for tools (JSON
// with a summary over the rounds).
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lab_run.h"

namespace zw::app {

struct Purchase {
    std::string kind;  // "weapon" or "skin"
    int index = 0;
    int price = 0;
};

struct RoundReport {
    int player = 0;  // from 1
    int round = 0;   // from 1, per player
    std::uint64_t seed = 0;
    int weapon = 0;
    int skin = 0;
    int waves_reached = 0;
    int kills = 0;
    std::map<std::string, int> kills_by_kind;
    std::map<std::string, int> kills_by_cause;
    int level = 1;
    std::vector<int> perks;  // perk numbers in the order taken
    int resurrections = 0;
    int money_earned = 0;  // the round's own money, before any doubling
    bool doubled = false;
    int money_banked = 0;  // the balance once the round was banked
    std::vector<Purchase> purchases;  // bought in the menu before this round
    double game_seconds = 0.0;
    long long frames = 0;
    bool cut_short = false;  // it reached the time limit and was left for the menu
};

nlohmann::json to_json(const RoundReport& report);
// The round `to_json` wrote; throws nlohmann::json::exception when a field
// is missing or of the wrong type.
RoundReport round_from_json(const nlohmann::json& json);
// Mean and quartiles of waves reached, kills and money earned, and the same
// per weapon and per skin when the rounds used more than one.
nlohmann::json summary_json(const std::vector<RoundReport>& reports);
void print_table(std::ostream& out, const std::vector<RoundReport>& reports);
// {"run": ..., "rounds": [...], "summary": {...}} on one line.
void print_json(std::ostream& out, const LabRun& run, const std::vector<RoundReport>& reports);

// A perk chooser's number as the report names it, and a round's perks in the
// order taken, comma-separated ("-" for none).
std::string perk_name(int perk);
std::string perks_text(const std::vector<int>& perks);

}  // namespace zw::app
