/*
 * Covers the marks that point at the source of damage, in two halves. edge_mark turns a world
 * position into a place and a direction on the canvas, and DamageMarks finds out about hits by
 * comparing the player's health from one watch to the next, then ages the marks by the seconds it
 * is given.
 */
#include "app/window/damage_marks.h"

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

// An eye up and to the south of a player at the origin, looking down at it.
const render::EyeView eye{{0.0f, 12.0f, -8.0f}, Quaternion::euler(56.3f, 0.0f, 0.0f), 60.0f, 16.0f / 9.0f, 0.3f};
const Vector3 player{0.0f, 1.0f, 0.0f};

TEST(EdgeMark, SitsAtTheEdgeOfThePictureTowardWhatDidTheDamage) {
    struct Case {
        const char* where;
        Vector3 from;
        Vector2 toward;
    };
    // Canvas y grows downward, so north, which is up the picture, is -1 and south is +1. The
    // southern point lies far behind the eye and must still point down rather than flip to the
    // top.
    const Case cases[] = {{"east", {8, 1, 0}, {1, 0}},
                          {"west", {-8, 1, 0}, {-1, 0}},
                          {"north, up the picture", {0, 1, 8}, {0, -1}},
                          {"south, behind the eye", {0, 1, -20}, {0, 1}}};
    for (const Case& c : cases) {
        const EdgeMark mark = edge_mark(reference_canvas, eye, player, c.from);
        EXPECT_NEAR(mark.toward.x, c.toward.x, 0.2f) << c.where;
        EXPECT_NEAR(mark.toward.y, c.toward.y, 0.2f) << c.where;
        // A mark sits 36 canvas units in from an edge, give or take 1. Touching one of the four
        // edges is enough, since the direction checks above already tell which way it points.
        const bool on_an_edge = std::abs(mark.at.x - 36.0f) < 1.0f ||
                                std::abs(mark.at.x - (reference_canvas.width - 36.0f)) < 1.0f ||
                                std::abs(mark.at.y - 36.0f) < 1.0f ||
                                std::abs(mark.at.y - (reference_canvas.height - 36.0f)) < 1.0f;
        EXPECT_TRUE(on_an_edge) << c.where << " at " << mark.at.x << "," << mark.at.y;
    }
}

TEST(DamageMarks, AHitMarksTheNearestZombieAndTheMarkFadesAway) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    GameSession session(load.assets, SessionSetup{});
    ASSERT_TRUE(session.start_round());
    session.world().run_seconds(1.0f);
    PlayerMove* pm = session.world().find_object_of_type<PlayerMove>();
    ASSERT_NE(pm, nullptr);
    std::vector<Zombies*> zombies = session.world().find_objects_of_type<Zombies>();
    ASSERT_FALSE(zombies.empty());
    const Vector3 east = pm->transform().position() + Vector3{2.0f, 0.0f, 0.0f};
    // At 2 m from the player this zombie is meant to be the nearest, and so the one blamed for the
    // hit.
    ASSERT_TRUE(zombies.front()->game_object().get_component<NavMeshAgent>()->warp(east));

    DamageMarks marks;
    EXPECT_FALSE(marks.watch(session.world(), *pm, 0.016)) << "the first look only learns the health";
    EXPECT_FALSE(marks.watch(session.world(), *pm, 0.016));
    // The damage names no attacker. The watch that follows has to notice the lost health and
    // choose the zombie by distance.
    pm->GetDamaged(10.0f, 0.0f);
    EXPECT_TRUE(marks.watch(session.world(), *pm, 0.016));
    ASSERT_EQ(marks.marks().size(), 1u);
    EXPECT_NEAR(Vector3::distance(marks.marks()[0].from, zombies.front()->transform().position()), 0.0f, 0.5f);
    // Half the mark's life passes without a new hit, so the watch answers false but the mark is
    // still there. The second half brings its age to mark_seconds exactly, and at that age it must
    // be gone.
    EXPECT_FALSE(marks.watch(session.world(), *pm, DamageMarks::mark_seconds * 0.5));
    EXPECT_EQ(marks.marks().size(), 1u);
    marks.watch(session.world(), *pm, DamageMarks::mark_seconds * 0.5);
    EXPECT_TRUE(marks.marks().empty());
}

}  // namespace
}  // namespace zw::app
