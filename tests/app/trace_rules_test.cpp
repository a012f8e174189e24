// Rules of the game checked over the trace of a real seeded round: the events
// come from the components themselves, so a rule broken anywhere shows here.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "engine/trace/trace_list.h"
#include "scenes/game_assets.h"
#include "support/harsh_content.h"

namespace zw::app {
namespace {

// One seeded round of the autopilot, traced from the menu on, against
// zombies quick enough to catch it.
class TracedRound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SessionSetup setup;
        setup.seed = 2;
        session_ = std::make_unique<GameSession>(zw::testing::harsh_assets(), setup);
        trace_ = &session_->world().trace().listen<TraceList>();
        session_->start_round();
        install_autopilot(session_->world());
        World& world = session_->world();
        while (world.clock().time() < 150.0 && world.clock().real_time() < 400.0 && session_->in_game()) {
            world.run_frame(1.0f / 60.0f);
        }
    }
    static void TearDownTestSuite() { session_.reset(); }
    static std::vector<TraceEvent> named(std::string_view name) { return trace_->named(name); }

    static std::unique_ptr<GameSession> session_;
    static TraceList* trace_;
};

std::unique_ptr<GameSession> TracedRound::session_;
TraceList* TracedRound::trace_ = nullptr;

// A batch spawns its share truncated, and a wave may be cleared before its
// later batches: a wave spawns at most its total, and it is cleared exactly
// when everything spawned so far has been killed.
TEST_F(TracedRound, WavesStartInOrderSpawnAtMostTheirTotalAndClearWhenAllSpawnedAreDead) {
    // Two waves are needed for the order of their numbers to mean anything.
    ASSERT_GE(named("wave_started").size(), 2u);
    int wave = 0;
    int spawned_in_wave = 0;
    int total = 0;
    int spawned = 0;
    int killed = 0;
    for (const TraceEvent& event : trace_->events()) {
        if (event.name == "wave_started") {
            // With wave starting at 0, the first must be number 1, and each later one must follow
            // without a gap.
            EXPECT_EQ(event.fields["number"], wave + 1);
            wave = event.fields["number"];
            total = event.fields["total"];
            // Only the count for the wave starts over. spawned and killed run through the whole
            // round, so zombies left from an earlier wave still count when a later one is cleared.
            spawned_in_wave = 0;
        } else if (event.name == "zombie_spawned") {
            ++spawned;
            EXPECT_LE(++spawned_in_wave, total) << "wave " << wave;
            EXPECT_FALSE(event.fields["visible"]) << "a zombie appeared in sight although a hidden point was free";
        } else if (event.name == "zombie_killed") {
            ++killed;
            EXPECT_LE(killed, spawned);
        } else if (event.name == "wave_cleared") {
            EXPECT_EQ(event.fields["number"], wave);
            // Clearing wave 3, for example, pays 30.
            EXPECT_EQ(event.fields["money"], 10 * wave);
            EXPECT_EQ(killed, spawned) << "wave " << wave;
        }
    }
}

TEST_F(TracedRound, KillsPayTheTablesExperienceAndCombosPayTheirSumTimesTheirKills) {
    const std::vector<TraceEvent> kills = named("zombie_killed");
    ASSERT_FALSE(kills.empty());
    int wave = 0;
    int kills_counted = 0;
    for (const TraceEvent& event : trace_->events()) {
        if (event.name == "wave_started") wave = event.fields["number"];
        if (event.name == "zombie_killed" && event.fields["cause"] == "shot") {
            // Wave 1 pays 5 for a shot zombie, wave 2 pays 4 * 2 - 2 = 6 and wave 3 pays 10. Kills
            // by other causes are left out of this check.
            const double expected = wave == 1 ? 5.0 : 4.0 * wave - 2.0;
            EXPECT_DOUBLE_EQ(event.fields["experience"].get<double>(), expected);
        }
        if (event.name == "combo_paid") {
            kills_counted += event.fields["kills"].get<int>();
            // A combo of 3 kills with a sum of 15 pays 45. The small tolerance allows for rounding
            // in the traced numbers.
            EXPECT_NEAR(event.fields["experience"].get<double>(),
                        event.fields["kills"].get<double>() * event.fields["sum"].get<double>(), 1e-3);
        }
    }
    // No kill may be paid in two combos, so the total cannot pass the number of kills; it may fall
    // short by up to 30.
    EXPECT_LE(kills_counted, static_cast<int>(kills.size()));
    EXPECT_GE(kills_counted, static_cast<int>(kills.size()) - 30) << "a combo still running may hold the last kills";
}

TEST_F(TracedRound, LevelsFollowTheCurveAndEachOffersThreeDifferentPerks) {
    const std::vector<TraceEvent> levels = named("level_up");
    ASSERT_FALSE(levels.empty());
    // From the third on, each requirement is the sum of the two before it: 50 + 100 = 150, 100 +
    // 150 = 250. Levels past the seventh entry are not compared.
    const double curve[] = {50, 100, 150, 250, 400, 650, 1050};
    for (std::size_t i = 0; i < levels.size() && i < std::size(curve); ++i) {
        // The player begins at level 1, so the first level_up, at i = 0, reports level 2.
        EXPECT_EQ(levels[i].fields["level"], static_cast<int>(i) + 2);
        EXPECT_DOUBLE_EQ(levels[i].fields["requirement"].get<double>(), curve[i]);
    }
    EXPECT_EQ(named("perk_offered").size(), levels.size()) << "every level reached offers its perk";
    for (const TraceEvent& offer : named("perk_offered")) {
        const std::vector<int> perks = offer.fields["perks"];
        // The size is asserted before the three elements are compared pair by pair.
        ASSERT_EQ(perks.size(), 3u);
        EXPECT_TRUE(perks[0] != perks[1] && perks[1] != perks[2] && perks[0] != perks[2]);
    }
}

TEST_F(TracedRound, DamageGoesThroughArmourAndLeavesTheHealthItSays) {
    const std::vector<TraceEvent> hits = named("player_damaged");
    ASSERT_FALSE(hits.empty());
    for (const TraceEvent& hit : hits) {
        EXPECT_GT(hit.fields["raw"].get<double>(), 0.0);
        // Armour may take nothing off but must never add damage; the 1e-4 leaves room for
        // rounding.
        EXPECT_LE(hit.fields["after_armour"].get<double>(), hit.fields["raw"].get<double>() + 1e-4);
    }
    for (const TraceEvent& death : named("player_died")) EXPECT_LE(death.fields["health"].get<double>(), 0.0);
}

// A first round with the shop left alone: the pistol, skin 0 and no start
// bonus, armour 100 and health 100, at the menu's first level, Medium.
TEST_F(TracedRound, TheRoundSaysWhatItIsPlayedWith) {
    const std::vector<TraceEvent> started = named("round_started");
    ASSERT_EQ(started.size(), 1u);
    const nlohmann::json& round = started[0].fields;
    EXPECT_EQ(round["weapon"], 0);
    EXPECT_EQ(round["skin"], 0);
    EXPECT_EQ(round["start_bonus"], 0);
    EXPECT_DOUBLE_EQ(round["Armor"].get<double>(), 100.0);
    EXPECT_DOUBLE_EQ(round["HP_max"].get<double>(), 100.0);
    EXPECT_EQ(round["graphics"], 1);
}

// Every zombie killed was spawned and is still out; every one returned to
// its pool was killed first; a reused one comes back from its pool.
TEST_F(TracedRound, ZombiesAreFollowedByTheirSerialsFromSpawnToKillToPool) {
    std::set<int> out;
    std::set<int> killed;
    std::set<int> pooled;
    int returned = 0;
    for (const TraceEvent& event : trace_->events()) {
        if (event.name != "zombie_spawned" && event.name != "zombie_killed" && event.name != "zombie_returned") continue;
        const int zombie = event.fields["zombie"];
        EXPECT_GE(zombie, 1);
        if (event.name == "zombie_spawned") {
            EXPECT_EQ(event.fields["reused"].get<bool>(), pooled.erase(zombie) == 1) << zombie;
            EXPECT_TRUE(out.insert(zombie).second) << zombie << " spawned twice";
        } else if (event.name == "zombie_killed") {
            EXPECT_EQ(out.count(zombie), 1u) << zombie << " killed but not out";
            EXPECT_TRUE(killed.insert(zombie).second) << zombie << " killed twice";
        } else {
            ++returned;
            EXPECT_EQ(killed.erase(zombie), 1u) << zombie << " returned without a kill";
            out.erase(zombie);
            pooled.insert(zombie);
        }
    }
    EXPECT_GT(returned, 0);
}

// Regeneration adds 5 up to the most health, every 10 s, and a health pack
// 30; the most health is 100 until a health perk raises it.
TEST_F(TracedRound, RegenerationTicksAndHealthPacksAddTheirShareUpToTheMostHealth) {
    double most = 100.0;
    double last_tick = -1.0;
    int ticks = 0;
    for (const TraceEvent& event : trace_->events()) {
        if (event.name == "perk_changed" && event.fields["value"] == "HP_max") most = event.fields["after"];
        const bool tick = event.name == "regeneration_tick";
        const bool pack = event.name == "pickup_taken" && event.fields["kind"] == "HP_pack";
        if (!tick && !pack) continue;
        const double before = event.fields["health_before"];
        EXPECT_DOUBLE_EQ(event.fields["health_after"].get<double>(), std::min(before + (tick ? 5.0 : 30.0), most))
            << event.name << " at " << event.time;
        if (!tick) continue;
        if (last_tick >= 0.0) {
            EXPECT_NEAR(event.time - last_tick, 10.0, 0.02) << "tick " << ticks;
        }
        last_tick = event.time;
        ++ticks;
    }
    EXPECT_GE(ticks, 3);
}

// The wave's money reaches the round's when its popup ends: 10 x the wave
// cleared, added to what the round had, with money picked up on the way.
TEST_F(TracedRound, EachClearedWavesMoneyReachesTheRound) {
    std::vector<int> cleared;
    std::vector<int> paid;
    int round_money = 0;
    for (const TraceEvent& event : trace_->events()) {
        if (event.name == "wave_cleared") cleared.push_back(event.fields["money"]);
        if (event.name == "pickup_taken" && event.fields["kind"] == "Money") round_money += event.fields["amount"].get<int>();
        if (event.name == "wave_money_paid") {
            paid.push_back(event.fields["amount"]);
            round_money += paid.back();
            EXPECT_EQ(event.fields["round_money"], round_money);
        }
    }
    ASSERT_FALSE(paid.empty());
    EXPECT_LE(cleared.size() - paid.size(), 1u) << "the last popup may still be showing";
    for (std::size_t i = 0; i < paid.size(); ++i) EXPECT_EQ(paid[i], 10 * static_cast<int>(i + 1));
}

// Each perk moves the one value it names, by its own share: damage by 30 %
// of the weapon's start damage, the time between shots by -10 %, heating by
// -20 %, speed by 5 %, health by 50 % and armour by 10 %.
TEST_F(TracedRound, EachPerkChangesTheValueItNamesByItsShare) {
    const std::map<int, std::string> value_of{{0, "Damage"}, {1, "time_betwen_shoots"}, {2, "multiple_temp"},
                                              {3, "start_speed_character"}, {4, "HP_max"}, {5, "Armor"}};
    const std::map<int, double> share_of{{1, -0.1}, {2, -0.2}, {3, 0.05}, {4, 0.5}, {5, 0.1}};
    int taken = -1;
    int changes = 0;
    for (const TraceEvent& event : trace_->events()) {
        if (event.name == "perk_taken") {
            taken = event.fields["perk"];
            continue;
        }
        if (event.name != "perk_changed") continue;
        ++changes;
        EXPECT_EQ(event.fields["perk"], taken);
        EXPECT_EQ(event.fields["value"], value_of.at(taken));
        const double before = event.fields["before"];
        const double after = event.fields["after"];
        if (taken == 0) {
            EXPECT_GT(after, before);
        } else {
            EXPECT_NEAR(after, before + before * share_of.at(taken), 1e-3 * std::abs(before));
        }
    }
    EXPECT_EQ(changes, static_cast<int>(named("perk_taken").size())) << "one value per perk";
}

}  // namespace
}  // namespace zw::app
