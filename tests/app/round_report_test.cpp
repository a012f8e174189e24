/*
 * Checks the figures reported about finished rounds: the summary over several rounds, the JSON of
 * a single one and the text table. Each case builds its rounds by hand from a few small numbers,
 * so the expected values can be worked out on paper, and passes them straight to the reporting
 * functions without playing a game. The cases share no state and can run in any order.
 */
#include "app/round_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zw::app {
namespace {

// Fields not named here keep the defaults of RoundReport. The default weapon is the same for all
// rounds, so a case gets a split by weapon only by asking for different ones.
RoundReport round_with(int waves, int kills, int money, int weapon = 1) {
    RoundReport r;
    r.waves_reached = waves;
    r.kills = kills;
    r.money_earned = money;
    r.weapon = weapon;
    return r;
}

TEST(RoundSummary, GivesTheMeanAndQuartilesOfWavesKillsAndMoney) {
    // Given out of order on purpose: sorted, the waves are 3, 4, 5, 7, 9. Their sum 28 over 5
    // gives the mean 5.6, and the quartiles sit on the ranks 1, 2 and 3 counted from 0, which are
    // 4, 5 and 7.
    const std::vector<RoundReport> rounds = {round_with(3, 10, 60), round_with(7, 50, 280), round_with(5, 30, 150),
                                             round_with(9, 70, 450), round_with(4, 20, 100)};
    const nlohmann::json s = summary_json(rounds);
    EXPECT_EQ(s["rounds"], 5);
    EXPECT_DOUBLE_EQ(s["waves_reached"]["mean"].get<double>(), 5.6);
    EXPECT_DOUBLE_EQ(s["waves_reached"]["median"].get<double>(), 5.0);
    EXPECT_DOUBLE_EQ(s["waves_reached"]["q1"].get<double>(), 4.0);
    EXPECT_DOUBLE_EQ(s["waves_reached"]["q3"].get<double>(), 7.0);
    EXPECT_DOUBLE_EQ(s["kills"]["min"].get<double>(), 10.0);
    EXPECT_DOUBLE_EQ(s["money_earned"]["max"].get<double>(), 450.0);
    EXPECT_FALSE(s.contains("by_weapon")) << "one weapon only";
    EXPECT_FALSE(s.contains("by_skin"));
}

TEST(RoundSummary, QuartilesFallBetweenRanksOnAnEvenCount) {
    const nlohmann::json s = summary_json({round_with(2, 0, 0), round_with(4, 0, 0), round_with(6, 0, 0), round_with(8, 0, 0)});
    EXPECT_DOUBLE_EQ(s["waves_reached"]["median"].get<double>(), 5.0);
    // The quartile's rank is 0.25 x (4 - 1) = 0.75, so it lies three quarters of the way from 2 to
    // 4, at 3.5. The upper one has rank 2.25 and lies a quarter of the way from 6 to 8, at 6.5.
    EXPECT_DOUBLE_EQ(s["waves_reached"]["q1"].get<double>(), 3.5);
    EXPECT_DOUBLE_EQ(s["waves_reached"]["q3"].get<double>(), 6.5);
}

TEST(RoundSummary, SplitsByWeaponWhenTheRoundsUsedSeveral) {
    const nlohmann::json s = summary_json({round_with(3, 10, 60, 0), round_with(7, 50, 280, 1), round_with(5, 30, 150, 1)});
    ASSERT_TRUE(s.contains("by_weapon"));
    // The groups are keyed by the weapon number as text, since JSON object keys are strings.
    EXPECT_EQ(s["by_weapon"]["0"]["rounds"], 1);
    EXPECT_EQ(s["by_weapon"]["1"]["rounds"], 2);
    // The two rounds with weapon 1 reached 7 and 5 waves.
    EXPECT_DOUBLE_EQ(s["by_weapon"]["1"]["waves_reached"]["mean"].get<double>(), 6.0);
}

TEST(RoundSummary, AnEmptyRunHasZerosNotGarbage) {
    const nlohmann::json s = summary_json({});
    EXPECT_EQ(s["rounds"], 0);
    EXPECT_EQ(s["waves_reached"]["median"], 0.0);
}

TEST(RoundReportJson, CarriesEveryFieldOfTheRound) {
    RoundReport r = round_with(6, 40, 230);
    r.player = 2;
    r.round = 3;
    r.kills_by_kind = {{"Walking", 30}, {"Running", 10}};
    r.kills_by_cause = {{"shot", 40}};
    // Out of numeric order, so that a report which sorted the perks would fail below.
    r.perks = {4, 0};
    r.purchases = {{"weapon", 2, 1500}};
    const nlohmann::json j = to_json(r);
    // Fields the round leaves at their defaults, such as seed and skin, must be written too, so a
    // reader can rely on every key being there.
    for (const char* field : {"player", "round", "seed", "weapon", "skin", "waves_reached", "kills", "kills_by_kind",
                              "kills_by_cause", "level", "perks", "resurrections", "money_earned", "doubled",
                              "money_banked", "purchases", "game_seconds", "frames", "cut_short"}) {
        EXPECT_TRUE(j.contains(field)) << field;
    }
    EXPECT_EQ(j["kills_by_kind"]["Running"], 10);
    EXPECT_EQ(j["perks"], nlohmann::json({4, 0}));
    EXPECT_EQ(j["purchases"][0]["price"], 1500);
}

TEST(RoundReportTable, NamesThePerksInTheOrderTakenCommaSeparated) {
    EXPECT_EQ(perks_text({4, 0, 5, 1, 2, 3}), "health, damage, armour, fire rate, heating, speed");
    EXPECT_EQ(perks_text({}), "-");
    EXPECT_EQ(perk_name(6), "perk 6") << "a number no perk has is shown as it is";
    RoundReport r = round_with(3, 10, 60);
    r.perks = {4, 4};
    std::ostringstream table;
    print_table(table, {r});
    // The separator before and the newline after pin the perks to the end of the row, and a perk
    // taken twice is listed twice.
    EXPECT_NE(table.str().find(" / health, health\n"), std::string::npos) << table.str();
}

}  // namespace
}  // namespace zw::app
