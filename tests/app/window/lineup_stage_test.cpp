/*
 * Starts a real round from the game's assets, adds a LineupStage to its world, then runs the
 * world's clock and looks at which zombies stand. One test follows the full row from standing to
 * fallen; the other asks for a single kind and expects nobody beside it.
 */
#include "app/window/lineup_stage.h"

#include <gtest/gtest.h>

#include <set>

#include "app/game_session.h"
#include "engine/scene/world.h"
#include "scenes/game_assets.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

std::vector<Zombies*> standing(World& world) {
    std::vector<Zombies*> found;
    for (Zombies* zombie : world.find_objects_of_type<Zombies>()) {
        // Judged by state, so a zombie in Death that the world still finds does not count as
        // standing.
        if (zombie->state != ZombieState::Death) found.push_back(zombie);
    }
    return found;
}

class Lineup : public ::testing::Test {
protected:
    void start(const std::string& only_kind) {
        const GameAssetsLoad load = load_game_assets(default_content_folder());
        ASSERT_TRUE(load.assets) << load.problem;
        session = std::make_unique<GameSession>(load.assets, SessionSetup{});
        ASSERT_TRUE(session->start_round());
        session->world().create_object("Lineup stage").add_component<LineupStage>().only_kind = only_kind;
    }
    std::unique_ptr<GameSession> session;
};

// The wave's batches come every 5 s: none of them may join the row, which
// stands until it is struck down at 8 s, and nobody comes after it.
TEST_F(Lineup, OneZombieOfEveryKindStandsAloneAndNoWaveFollows) {
    start("");
    session->world().run_seconds(3.0f);
    std::set<ZombieType> kinds;
    for (Zombies* zombie : standing(session->world())) kinds.insert(zombie->zombie_type);
    // Both counts are needed: six standing alone would allow two of one type and none of another,
    // six types alone a seventh zombie.
    EXPECT_EQ(standing(session->world()).size(), 6u);
    EXPECT_EQ(kinds.size(), 6u);
    // 3.0 + 4.5 = 7.5 s: after the batch due at 5 s, before the row falls at 8 s.
    session->world().run_seconds(4.5f);
    EXPECT_EQ(standing(session->world()).size(), 6u) << "a batch of the wave joined the row";
    session->world().run_seconds(15.0f);
    for (Zombies* zombie : standing(session->world())) {
        ADD_FAILURE() << zombie_type_name(zombie->zombie_type) << " in state " << static_cast<int>(zombie->state)
                      << " after the row fell";
    }
}

TEST_F(Lineup, AKindAloneStandsAlone) {
    start("Crawling");
    session->world().run_seconds(3.0f);
    const std::vector<Zombies*> row = standing(session->world());
    // Stops here on any other count, since front() on an empty vector is undefined.
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row.front()->zombie_type, ZombieType::Crawling);
}

}  // namespace
}  // namespace zw::app
