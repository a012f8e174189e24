/*
 * Adds up trace events into the figures of one round. Every event goes through count and then on
 * to the next listener, if there is one. begin_round resets the figures, and fill copies them out
 * at any time.
 */
#include "app/round_tally.h"

namespace zw::app {

void RoundTally::record(const TraceEvent& event) {
    count(event);
    if (next_) next_->record(event);
}

void RoundTally::begin_round() {
    figures_ = RoundReport{};
    // Purchases are moved in after the reset, which would otherwise wipe them. The clear
    // afterwards gives the moved-from list a known empty state.
    figures_.purchases = std::move(bought_since_round_);
    bought_since_round_.clear();
    in_round_ = true;
}

void RoundTally::count(const TraceEvent& event) {
    const nlohmann::json& f = event.fields;
    // Handled before the round check, because shopping happens before begin_round.
    if (event.name == "purchase") {
        bought_since_round_.push_back({f.value("kind", ""), f.value("index", 0), f.value("price", 0)});
        return;
    }
    // The flag stays set once the first round begins, so money banked after round_ended still
    // counts towards that round.
    if (!in_round_) return;
    if (event.name == "wave_started") {
        figures_.waves_reached = f.value("number", figures_.waves_reached);
    } else if (event.name == "zombie_killed") {
        ++figures_.kills;
        ++figures_.kills_by_kind[f.value("kind", "?")];
        ++figures_.kills_by_cause[f.value("cause", "?")];
    } else if (event.name == "level_up") {
        figures_.level = f.value("level", figures_.level);
    } else if (event.name == "perk_taken") {
        figures_.perks.push_back(f.value("perk", -1));
    } else if (event.name == "player_resurrected") {
        ++figures_.resurrections;
    } else if (event.name == "round_ended") {
        figures_.money_earned = f.value("money", 0);
        figures_.doubled = f.value("doubled", false);
    } else if (event.name == "money_banked") {
        figures_.money_banked = f.value("balance", figures_.money_banked);
    }
}

// Player, round, seed, weapon, skin, times and frames are left for the caller to set.
void RoundTally::fill(RoundReport& report) const {
    report.waves_reached = figures_.waves_reached;
    report.kills = figures_.kills;
    report.kills_by_kind = figures_.kills_by_kind;
    report.kills_by_cause = figures_.kills_by_cause;
    report.level = figures_.level;
    report.perks = figures_.perks;
    report.resurrections = figures_.resurrections;
    report.money_earned = figures_.money_earned;
    report.doubled = figures_.doubled;
    report.money_banked = figures_.money_banked;
    report.purchases = figures_.purchases;
}

}  // namespace zw::app
