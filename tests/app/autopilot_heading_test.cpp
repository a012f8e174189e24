/*
 * Puts made-up fields to choose_heading and checks the direction it answers. A Field holds the
 * positions: zombie_at fills the list, and heading() turns it all into a HeadingQuestion. That
 * question only borrows the list and reads the wall through a lambda on the Field, so the Field
 * must outlive the call. The last test builds its question by hand, since a Field walls off one
 * side only.
 */
#include "app/autopilot_heading.h"

#include <gtest/gtest.h>

namespace zw::app {
namespace {

struct Field {
    std::vector<SeenZombie> zombies;
    Vector3 player;
    Vector3 centre;
    Vector3 last;
    // A wall on the side of this direction, this near.
    Vector3 wall_side;
    float wall_distance = 100.0f;

    std::optional<Vector3> heading() const {
        HeadingQuestion q;
        q.player = player;
        q.arena_centre = centre;
        q.last_heading = last;
        q.zombies = &zombies;
        q.free_distance = [this](Vector3 d) {
            // 0.7 is the cosine of about 45 degrees, so for a unit direction the wall fills a cone
            // that wide to either side of wall_side. A zero wall_side gives a dot of 0 and leaves
            // 100 free all round.
            return Vector3::dot(d, wall_side) > 0.7f ? wall_distance : 100.0f;
        };
        return choose_heading(q);
    }
    void zombie_at(Vector3 at) {
        // The distance is taken from where the player stands now, so a test that moves the player
        // must do so before adding zombies.
        zombies.push_back({nullptr, at, Vector3::distance(at, player)});
        std::sort(zombies.begin(), zombies.end(), [](const SeenZombie& a, const SeenZombie& b) {
            return a.distance < b.distance;
        });
    }
};

TEST(AutopilotHeading, WalksAwayFromAZombieClosingIn) {
    Field field;
    field.zombie_at({4.0f, 0.0f, 0.0f});
    const std::optional<Vector3> way = field.heading();
    ASSERT_TRUE(way);
    EXPECT_LT(way->x, -0.7f);
    EXPECT_NEAR(way->magnitude(), 1.0f, 1e-4f);
    EXPECT_EQ(way->y, 0.0f);
}

TEST(AutopilotHeading, NeverIntoAWallJustAhead) {
    Field field;
    field.zombie_at({4.0f, 0.0f, 0.0f});
    field.wall_side = {-1.0f, 0.0f, 0.0f};
    field.wall_distance = 0.5f;
    const std::optional<Vector3> way = field.heading();
    ASSERT_TRUE(way);
    // With the wall toward -X, the two bounds leave x between -0.7 and 0.3: a way off to the side.
    EXPECT_LT(Vector3::dot(*way, field.wall_side), 0.7f);
    EXPECT_LT(way->x, 0.3f) << "still not toward the zombie";
}

TEST(AutopilotHeading, SlipsBetweenTwoZombiesRatherThanTowardEither) {
    Field field;
    field.zombie_at({4.0f, 0.0f, 0.0f});
    field.zombie_at({-4.0f, 0.0f, 0.0f});
    const std::optional<Vector3> way = field.heading();
    ASSERT_TRUE(way);
    EXPECT_GT(std::abs(way->z), 0.9f);
}

TEST(AutopilotHeading, KeepsOutOfTheArenasCornersWhenBackedTowardThem) {
    Field field;
    field.player = {24.0f, 0.0f, 0.0f};
    field.zombie_at({20.0f, 0.0f, 0.0f});
    const std::optional<Vector3> way = field.heading();
    ASSERT_TRUE(way);
    EXPECT_LT(way->x, 0.75f) << "not straight on into the edge";
}

TEST(AutopilotHeading, HoldsItsCourseWhenTwoWaysAreAlike) {
    Field field;
    field.zombie_at({0.0f, 0.0f, -5.0f});
    // About 22 degrees off straight away from the zombie. The mirrored way on the other side would
    // give a dot of about 0.71 and fail.
    field.last = Vector3{0.38f, 0.0f, 0.92f}.normalized();
    const std::optional<Vector3> way = field.heading();
    ASSERT_TRUE(way);
    EXPECT_GT(Vector3::dot(*way, field.last), 0.9f);
}

TEST(AutopilotHeading, NoWayWhenEveryWayIsWalled) {
    Field field;
    field.zombie_at({4.0f, 0.0f, 0.0f});
    HeadingQuestion q;
    q.zombies = &field.zombies;
    q.free_distance = [](Vector3) { return 0.2f; };
    EXPECT_FALSE(choose_heading(q));
}

}  // namespace
}  // namespace zw::app
