// Rules of the game checked over the trace of a real seeded round: the events
// come from the components themselves, so a rule broken anywhere shows here.
#include <gtest/gtest.h>

#include <memory>

#include "app/autopilot.h"
#include "app/game_session.h"
#include "platform/trace/trace_list.h"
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
    ASSERT_GE(named("wave_started").size(), 2u);
    int wave = 0;
    int spawned_in_wave = 0;
    int total = 0;
    int spawned = 0;
    int killed = 0;
    for (const TraceEvent& event : trace_->events()) {
        if (event.name == "wave_started") {
            EXPECT_EQ(event.fields["number"], wave + 1);
            wave = event.fields["number"];
            total = event.fields["total"];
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
            const double expected = wave == 1 ? 5.0 : 4.0 * wave - 2.0;
            EXPECT_DOUBLE_EQ(event.fields["experience"].get<double>(), expected);
        }
        if (event.name == "combo_paid") {
            kills_counted += event.fields["kills"].get<int>();
            EXPECT_NEAR(event.fields["experience"].get<double>(),
                        event.fields["kills"].get<double>() * event.fields["sum"].get<double>(), 1e-3);
        }
    }
    EXPECT_LE(kills_counted, static_cast<int>(kills.size()));
    EXPECT_GE(kills_counted, static_cast<int>(kills.size()) - 30) << "a combo still running may hold the last kills";
}

TEST_F(TracedRound, LevelsFollowTheCurveAndEachOffersThreeDifferentPerks) {
    const std::vector<TraceEvent> levels = named("level_up");
    ASSERT_FALSE(levels.empty());
    const double curve[] = {50, 100, 150, 250, 400, 650, 1050};
    for (std::size_t i = 0; i < levels.size() && i < std::size(curve); ++i) {
        EXPECT_EQ(levels[i].fields["level"], static_cast<int>(i) + 2);
        EXPECT_DOUBLE_EQ(levels[i].fields["requirement"].get<double>(), curve[i]);
    }
    EXPECT_EQ(named("perk_offered").size(), levels.size()) << "every level reached offers its perk";
    for (const TraceEvent& offer : named("perk_offered")) {
        const std::vector<int> perks = offer.fields["perks"];
        ASSERT_EQ(perks.size(), 3u);
        EXPECT_TRUE(perks[0] != perks[1] && perks[1] != perks[2] && perks[0] != perks[2]);
    }
}

TEST_F(TracedRound, DamageGoesThroughArmourAndLeavesTheHealthItSays) {
    const std::vector<TraceEvent> hits = named("player_damaged");
    ASSERT_FALSE(hits.empty());
    for (const TraceEvent& hit : hits) {
        EXPECT_GT(hit.fields["raw"].get<double>(), 0.0);
        EXPECT_LE(hit.fields["after_armour"].get<double>(), hit.fields["raw"].get<double>() + 1e-4);
    }
    for (const TraceEvent& death : named("player_died")) EXPECT_LE(death.fields["health"].get<double>(), 0.0);
}

}  // namespace
}  // namespace zw::app
