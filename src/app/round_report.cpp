/*
 * Works out figures over a set of round reports and writes the rounds as JSON or as a table. Both
 * printers take their closing figures from the same summary, which passes first all rounds and
 * then the groups by weapon and skin through one chain: pick a field, average it, take its
 * quantiles. Writing a round to JSON and reading it back are a pair, so a key added, renamed or
 * retyped in one has to change in the other. Nothing is kept between calls.
 */
#include "app/round_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iomanip>
#include <set>
#include <sstream>

namespace zw::app {
namespace {

// Quartiles by linear interpolation between the closest ranks.
double quantile(std::vector<double> values, double q) {
    // Has to come first: size() is unsigned, so size() - 1 on an empty list would wrap to a huge
    // rank.
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // q runs from 0 to 1 and the rank may be fractional: for 1, 2, 3, 10 and q = 0.25 it is 0.75,
    // so the result lies three quarters of the way from 1 to 2, at 1.75.
    const double position = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    // At q = 1, or with a single value, below is already the last rank; the clamp keeps the read
    // inside the list, and the fraction is 0 there.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

nlohmann::json spread(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum += v;
    // An empty list gets 0, as in quantile; 0 / 0 would be NaN, which JSON output writes as null.
    const double mean = values.empty() ? 0.0 : sum / static_cast<double>(values.size());
    return {{"mean", mean},
            {"min", quantile(values, 0.0)},
            {"q1", quantile(values, 0.25)},
            {"median", quantile(values, 0.5)},
            {"q3", quantile(values, 0.75)},
            {"max", quantile(values, 1.0)}};
}

// Takes pointers so that the whole set and each group can share the caller's reports without
// copying them.
nlohmann::json figures(const std::vector<const RoundReport*>& rounds) {
    std::vector<double> waves, kills, money;
    for (const RoundReport* r : rounds) {
        waves.push_back(r->waves_reached);
        kills.push_back(r->kills);
        money.push_back(r->money_earned);
    }
    return {{"rounds", rounds.size()}, {"waves_reached", spread(waves)}, {"kills", spread(kills)},
            {"money_earned", spread(money)}};
}

// Figures per value of one field, only when the rounds differ in it.
nlohmann::json grouped(const std::vector<RoundReport>& reports, const std::function<int(const RoundReport&)>& key) {
    // The groups point into reports, which must stay unchanged until the figures are made.
    std::map<int, std::vector<const RoundReport*>> groups;
    for (const RoundReport& r : reports) groups[key(r)].push_back(&r);
    // Null tells summary_json to leave the key out; no reports at all end here too. Weapons 0, 0
    // and 3 make two groups, "0" with two rounds and "3" with one.
    if (groups.size() < 2) return nullptr;
    nlohmann::json out = nlohmann::json::object();
    // JSON keys are strings and the object sorts them as text, so "10" comes before "2" in the
    // output.
    for (const auto& [value, rounds] : groups) out[std::to_string(value)] = figures(rounds);
    return out;
}

// Names come in the map's alphabetical order: counts of 2 for a and 5 for b give "a:2 b:5".
std::string kills_text(const std::map<std::string, int>& counts) {
    std::string text;
    for (const auto& [name, count] : counts) {
        if (!text.empty()) text += ' ';
        text += name + ':' + std::to_string(count);
    }
    return text.empty() ? "-" : text;
}

}  // namespace

std::string perk_name(int perk) {
    // The perk chooser's numbers, in the order its buttons apply them.
    static constexpr std::array<const char*, 6> names{"damage", "fire rate", "heating", "speed", "health", "armour"};
    // Tested while still signed, before the cast to an index. A number outside the table stays
    // readable: 6 gives "perk 6".
    if (perk < 0 || perk >= static_cast<int>(names.size())) return "perk " + std::to_string(perk);
    return names[static_cast<std::size_t>(perk)];
}

std::string perks_text(const std::vector<int>& perks) {
    std::string text;
    for (int perk : perks) {
        if (!text.empty()) text += ", ";
        text += perk_name(perk);
    }
    return text.empty() ? "-" : text;
}

namespace {

// Leaves the price out, which only the JSON carries: weapon 2 and then skin 1 give "weapon 2 skin
// 1".
std::string purchases_text(const std::vector<Purchase>& purchases) {
    std::string text;
    for (const Purchase& p : purchases) {
        if (!text.empty()) text += ' ';
        text += p.kind + ' ' + std::to_string(p.index);
    }
    return text.empty() ? "-" : text;
}

}  // namespace

nlohmann::json to_json(const RoundReport& r) {
    // Made an array explicitly, so that a round without purchases writes [] and not null, and
    // round_from_json finds the same type each time.
    nlohmann::json purchases = nlohmann::json::array();
    for (const Purchase& p : r.purchases) purchases.push_back({{"kind", p.kind}, {"index", p.index}, {"price", p.price}});
    return {{"player", r.player},
            {"round", r.round},
            {"seed", r.seed},
            {"weapon", r.weapon},
            {"skin", r.skin},
            {"waves_reached", r.waves_reached},
            {"kills", r.kills},
            {"kills_by_kind", r.kills_by_kind},
            {"kills_by_cause", r.kills_by_cause},
            {"level", r.level},
            {"perks", r.perks},
            {"resurrections", r.resurrections},
            {"money_earned", r.money_earned},
            {"doubled", r.doubled},
            {"money_banked", r.money_banked},
            {"purchases", purchases},
            {"game_seconds", r.game_seconds},
            {"frames", r.frames},
            {"cut_short", r.cut_short}};
}

// Starts from the defaults of RoundReport, but none of them stands in for a missing key: at()
// throws instead. Keys it does not ask for are ignored.
RoundReport round_from_json(const nlohmann::json& j) {
    RoundReport r;
    r.player = j.at("player").get<int>();
    r.round = j.at("round").get<int>();
    r.seed = j.at("seed").get<std::uint64_t>();
    r.weapon = j.at("weapon").get<int>();
    r.skin = j.at("skin").get<int>();
    r.waves_reached = j.at("waves_reached").get<int>();
    r.kills = j.at("kills").get<int>();
    r.kills_by_kind = j.at("kills_by_kind").get<std::map<std::string, int>>();
    r.kills_by_cause = j.at("kills_by_cause").get<std::map<std::string, int>>();
    r.level = j.at("level").get<int>();
    r.perks = j.at("perks").get<std::vector<int>>();
    r.resurrections = j.at("resurrections").get<int>();
    r.money_earned = j.at("money_earned").get<int>();
    r.doubled = j.at("doubled").get<bool>();
    r.money_banked = j.at("money_banked").get<int>();
    for (const nlohmann::json& p : j.at("purchases")) {
        // The braces fill Purchase by position, so their order must follow its declaration: kind,
        // index, price.
        r.purchases.push_back({p.at("kind").get<std::string>(), p.at("index").get<int>(), p.at("price").get<int>()});
    }
    r.game_seconds = j.at("game_seconds").get<double>();
    r.frames = j.at("frames").get<long long>();
    r.cut_short = j.at("cut_short").get<bool>();
    return r;
}

nlohmann::json summary_json(const std::vector<RoundReport>& reports) {
    std::vector<const RoundReport*> all;
    for (const RoundReport& r : reports) all.push_back(&r);
    // With no reports this still gives a full object, with a count of 0 and zeros throughout, so
    // print_table can read its medians unconditionally.
    nlohmann::json summary = figures(all);
    if (nlohmann::json by_weapon = grouped(reports, [](const RoundReport& r) { return r.weapon; }); !by_weapon.is_null()) {
        summary["by_weapon"] = by_weapon;
    }
    if (nlohmann::json by_skin = grouped(reports, [](const RoundReport& r) { return r.skin; }); !by_skin.is_null()) {
        summary["by_skin"] = by_skin;
    }
    return summary;
}

void print_json(std::ostream& out, const LabRun& run, const std::vector<RoundReport>& reports) {
    // An explicit array again, so that an empty run prints "rounds" as [].
    nlohmann::json rounds = nlohmann::json::array();
    for (const RoundReport& r : reports) rounds.push_back(to_json(r));
    out << nlohmann::json{{"run", to_json(run)}, {"rounds", rounds}, {"summary", summary_json(reports)}}.dump() << '\n';
}

void print_table(std::ostream& out, const std::vector<RoundReport>& reports) {
    out << "player round   seed weapon skin waves kills level   res earned banked  seconds  frames  "
           "bought / kills by kind / by cause / perks taken\n";
    for (const RoundReport& r : reports) {
        std::ostringstream seconds;
        // Formatted in a stream of its own for two reasons: fixed and setprecision would otherwise
        // stick to out, and the mark has to count towards the column's width. A cut round of 90.04
        // seconds becomes "90.0+".
        seconds << std::fixed << std::setprecision(1) << r.game_seconds << (r.cut_short ? "+" : " ");
        // setw holds for the next item only, hence its repetition. It is a minimum: a longer seed
        // is printed whole and pushes the rest of its row to the right.
        out << std::setw(6) << r.player << std::setw(6) << r.round << std::setw(7) << r.seed << std::setw(7)
            << r.weapon << std::setw(5) << r.skin << std::setw(6) << r.waves_reached << std::setw(6) << r.kills
            << std::setw(6) << r.level << std::setw(6) << r.resurrections << std::setw(7) << r.money_earned << (r.doubled ? "x2" : "  ")
            << std::setw(6) << r.money_banked << std::setw(9) << seconds.str() << std::setw(8) << r.frames << "  "
            << purchases_text(r.purchases) << " / " << kills_text(r.kills_by_kind) << " / "
            << kills_text(r.kills_by_cause) << " / " << perks_text(r.perks) << '\n';
    }
    const nlohmann::json s = summary_json(reports);
    out << "waves reached: median " << s["waves_reached"]["median"].get<double>() << ", quartiles "
        << s["waves_reached"]["q1"].get<double>() << " to " << s["waves_reached"]["q3"].get<double>() << "; kills: median "
        << s["kills"]["median"].get<double>() << "; money earned: median " << s["money_earned"]["median"].get<double>()
        << " (" << reports.size() << " rounds; + marks a round cut at its time limit)\n";
}

}  // namespace zw::app
