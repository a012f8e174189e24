#include "app/autopilot_target.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "zombies/simple_zombie.h"

namespace zw::app {
namespace {

// Zombies only stand for who is who here: the choice reads the positions
// and distances it is given.
class AutopilotTarget : public ::testing::Test {
protected:
    Zombies& zombie(const char* name) { return world.create_object(name).add_component<SimpleZombie>(); }

    // The sight at the origin, pointing along +Z.
    static SeenZombie seen(Zombies& who, Vector3 at) { return {&who, at, at.magnitude()}; }

    const SeenZombie* choose(std::vector<SeenZombie> nearest_first, const Zombies* aimed_at) {
        zombies = std::move(nearest_first);
        TargetQuestion q;
        q.sight = Vector3::zero();
        q.facing = Vector3{0.0f, 0.0f, 1.0f};
        q.zombies = &zombies;
        q.aimed_at = aimed_at;
        return choose_target(q);
    }

    World world{1};
    std::vector<SeenZombie> zombies;
};

TEST_F(AutopilotTarget, NothingSeenNothingChosen) { EXPECT_EQ(choose({}, nullptr), nullptr); }

TEST_F(AutopilotTarget, TheNearestUnlessOneAlmostAsNearNeedsMuchLessTurning) {
    Zombies& behind = zombie("behind");
    Zombies& ahead = zombie("ahead");
    Zombies& far_ahead = zombie("far ahead");
    // 2 m behind against 2.4 m ahead: the one ahead saves 180 degrees.
    EXPECT_EQ(choose({seen(behind, {0, 0, -2}), seen(ahead, {0, 0, 2.4f})}, nullptr)->zombie, &ahead);
    // Ahead but more than a quarter farther: the nearest, behind.
    EXPECT_EQ(choose({seen(behind, {0, 0, -2}), seen(far_ahead, {0, 0, 2.6f})}, nullptr)->zombie, &behind);
}

// Two zombies 23 degrees to either side, as near as each other to within a
// hair: as the player shuffles their order swaps. The sight stays on the one
// it took first; taking the nearest each time swung it from side to side,
// and it never fired.
TEST_F(AutopilotTarget, KeepsTheOneItAimsAtWhileTwoAreAsNearAsEachOther) {
    Zombies& left = zombie("left");
    Zombies& right = zombie("right");
    const Vector3 left_at{-0.77f, 0.0f, 1.81f};
    const Vector3 right_at{0.75f, 0.0f, 1.82f};
    const SeenZombie* first = choose({seen(left, left_at), seen(right, right_at)}, nullptr);
    ASSERT_EQ(first->zombie, &left);
    const SeenZombie* next = choose({seen(right, right_at), seen(left, left_at)}, first->zombie);
    EXPECT_EQ(next->zombie, &left);
}

TEST_F(AutopilotTarget, LetsTheOneItAimsAtGoOnceItIsNoLongerAlmostAsNear) {
    Zombies& aimed = zombie("aimed at");
    Zombies& near = zombie("near");
    EXPECT_EQ(choose({seen(near, {0, 0, 2}), seen(aimed, {0, 0, 2.4f})}, &aimed)->zombie, &aimed);
    EXPECT_EQ(choose({seen(near, {0, 0, 2}), seen(aimed, {0, 0, 2.6f})}, &aimed)->zombie, &near);
}

// Pressed against the weapon (its middle a third of a metre from the
// muzzle), a zombie cannot be struck: the shot starts inside its body. Shots
// at one such zombie went into the wall behind it for the rest of an hour
// while the horde round the player stood. The next one is taken, and with
// none but it, none.
TEST_F(AutopilotTarget, PassesOverAZombiePressedAgainstTheWeapon) {
    Zombies& pressed = zombie("pressed");
    Zombies& next = zombie("next");
    EXPECT_EQ(choose({seen(pressed, {0.3f, 0, 0.1f}), seen(next, {0, 0, 1.3f})}, nullptr)->zombie, &next);
    EXPECT_EQ(choose({seen(pressed, {0.3f, 0, 0.1f}), seen(next, {0, 0, 1.3f})}, &pressed)->zombie, &next);
    EXPECT_EQ(choose({seen(pressed, {0.3f, 0, 0.1f})}, nullptr), nullptr);
    EXPECT_EQ(choose({seen(pressed, {0.0f, 0, 0.7f})}, nullptr)->zombie, &pressed) << "a step off, it can be shot";
}

}  // namespace
}  // namespace zw::app
