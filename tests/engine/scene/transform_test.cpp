/*
 * Checks how transforms combine along a parent chain and how changes to them are reported.
 * Positions are set on one side, local or world, and read back on the other, with a small
 * tolerance for rounding. Watches are told about changes in batches: a change is noted in the
 * world's touch log, and deliver() passes it on to the watches concerned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace zw {
namespace {

class Transforms : public ::testing::Test {
protected:
    // The world must stay declared first, since the two references after it are initialised from
    // objects it creates, and child needs parent.
    World world;
    GameObject& parent = world.create_object("parent");
    GameObject& child = world.create_object("child", &parent.transform());
};

TEST_F(Transforms, ChildFollowsItsParentsPositionRotationAndScale) {
    // The local offset of 2 along Z is scaled to 4, turned onto X and added to the parent's 1,
    // which gives x = 5.
    child.transform().set_local_position({0, 0, 2});
    parent.transform().set_position({1, 0, 0});
    parent.transform().set_rotation(Quaternion::euler(0, 90, 0));
    parent.transform().set_local_scale({2, 2, 2});
    // +Z turned 90 degrees about Y points along +X; scaled by 2.
    EXPECT_TRUE(approx_equal(child.transform().position(), Vector3{5, 0, 0}, 1e-4f));
    EXPECT_TRUE(approx_equal(child.transform().forward(), Vector3{1, 0, 0}, 1e-4f));
    EXPECT_TRUE(approx_equal(child.transform().lossy_scale(), Vector3{2, 2, 2}, 1e-4f));
}

TEST_F(Transforms, SettingTheWorldPositionOfAChildSolvesItsLocalOne) {
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_rotation(Quaternion::euler(0, 180, 0));
    // The point lies 3 along Z from the parent. Undoing the parent's half turn about Y makes that
    // -3 in local space, and inverse_transform_point has to agree.
    child.transform().set_position({10, 0, 3});
    EXPECT_TRUE(approx_equal(child.transform().local_position(), Vector3{0, 0, -3}, 1e-4f));
    EXPECT_TRUE(approx_equal(parent.transform().inverse_transform_point({10, 0, 3}), Vector3{0, 0, -3}, 1e-4f));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    parent.transform().set_position({5, 0, 0});
    GameObject& other = world.create_object("other");
    child.transform().set_local_position({1, 0, 0});
    // The child stood at 5 + 1 = 6 and keeps that place, so its local x under the unmoved new
    // parent becomes 6. Passing false later keeps this local value instead, giving 5 + 6 = 11.
    child.transform().set_parent(&other.transform());
    EXPECT_TRUE(approx_equal(child.transform().position(), Vector3{6, 0, 0}, 1e-4f));
    child.transform().set_parent(&parent.transform(), false);
    EXPECT_TRUE(approx_equal(child.transform().position(), Vector3{11, 0, 0}, 1e-4f));
    EXPECT_EQ(other.transform().child_count(), 0);
}

TEST_F(Transforms, ACycleIsRefused) {
    // The child is already below this parent, so the call must leave both links as they were.
    parent.transform().set_parent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_TRUE(child.transform().is_child_of(parent.transform()));
}

TEST_F(Transforms, WorldStampRisesWhenAnAncestorMovesAndOnlyThen) {
    const auto before = child.transform().world_stamp();
    // Reading the stamp must not raise it, or a reader comparing stamps would see a move that
    // never happened.
    EXPECT_EQ(child.transform().world_stamp(), before);
    parent.transform().set_position({0, 1, 0});
    const auto moved = child.transform().world_stamp();
    EXPECT_GT(moved, before);
    GameObject& unrelated = world.create_object("unrelated");
    unrelated.transform().set_position({3, 3, 3});
    EXPECT_EQ(child.transform().world_stamp(), moved);
}

// Notes what a watch hears: "self", "below" or "self+below" per delivery.
class CountingWatch : public TransformWatch {
public:
    std::vector<std::string> heard;
    int gone = 0;
    void transform_touched(bool itself, bool below) override {
        heard.push_back(itself && below ? "self+below" : itself ? "self" : "below");
    }
    void transform_gone() override { ++gone; }
};

TEST_F(Transforms, AWatchHearsItsTransformAndWhatIsBelowItOncePerDeliveryButNothingAbove) {
    GameObject& grandchild = world.create_object("grandchild", &child.transform());
    CountingWatch watch;
    child.transform().watch(watch);
    child.transform().set_local_position({1, 0, 0});
    // Two moves before one delivery are heard as a single "self". The grandchild's turn then gives
    // "below", and touching both it and the child before the next delivery gives one "self+below".
    child.transform().set_local_position({2, 0, 0});
    EXPECT_TRUE(watch.heard.empty()) << "touches wait for the delivery";
    world.touch_log().deliver();
    grandchild.transform().set_local_rotation(Quaternion::euler(0, 30, 0));
    world.touch_log().deliver();
    grandchild.transform().set_local_position({0, 1, 0});
    child.transform().set_local_scale({2, 2, 2});
    world.touch_log().deliver();
    parent.transform().set_local_scale({2, 2, 2});
    world.touch_log().deliver();
    EXPECT_EQ(watch.heard, (std::vector<std::string>{"self", "below", "self+below"}))
        << "a parent's move is not below the watched transform";
    child.transform().unwatch(watch);
    grandchild.transform().set_local_position({0, 2, 0});
    world.touch_log().deliver();
    EXPECT_EQ(watch.heard.size(), 3u) << "no longer watching";
}

TEST_F(Transforms, AWatchAboveHearsAChildLeaveAndOneOnTheNewParentHearsItArrive) {
    GameObject& other = world.create_object("other");
    CountingWatch on_parent;
    CountingWatch on_other;
    parent.transform().watch(on_parent);
    other.transform().watch(on_other);
    // Neither watched transform moves itself, so both watches hear only "below".
    child.transform().set_parent(&other.transform());
    world.touch_log().deliver();
    EXPECT_EQ(on_parent.heard, (std::vector<std::string>{"below"})) << "its old parent lost what was below it";
    EXPECT_EQ(on_other.heard, (std::vector<std::string>{"below"}));
}

TEST_F(Transforms, AWatchMovesToANewTransformAndHearsWhenTheWatchedOneGoes) {
    GameObject& other = world.create_object("other");
    CountingWatch watch;
    parent.transform().watch(watch);
    // Watching a second transform ends the first watch, so the parent's move is not heard.
    other.transform().watch(watch);
    EXPECT_EQ(watch.watched(), &other.transform());
    parent.transform().set_local_position({3, 0, 0});
    world.touch_log().deliver();
    EXPECT_TRUE(watch.heard.empty()) << "a watch watches one transform at a time";
    CountingWatch second;
    other.transform().watch(second);
    // This touch is still undelivered when the frame destroys the transform. Both watches are told
    // once that it is gone, and neither needs to unwatch.
    other.transform().set_local_position({1, 0, 0});
    world.destroy(other);
    world.run_frame(1.0f / 60.0f);
    world.touch_log().deliver();
    EXPECT_TRUE(watch.heard.empty()) << "a touch of a transform gone before the delivery is dropped";
    EXPECT_EQ(watch.gone, 1);
    EXPECT_EQ(second.gone, 1);
    EXPECT_EQ(watch.watched(), nullptr);
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
    parent.transform().set_position({1, 0, 1});
    parent.transform().look_at({1, 0, 5});
    EXPECT_TRUE(approx_equal(parent.transform().forward(), Vector3{0, 0, 1}, 1e-4f));
    // From (1, 0, 1) the target lies 4 along negative X, so forward is (-1, 0, 0). Right is up
    // crossed with forward, which gives (0, 0, 1).
    parent.transform().look_at({-3, 0, 1});
    EXPECT_TRUE(approx_equal(parent.transform().forward(), Vector3{-1, 0, 0}, 1e-4f));
    EXPECT_TRUE(approx_equal(parent.transform().right(), Vector3{0, 0, 1}, 1e-4f));
}

TEST_F(Transforms, FindChildByName) {
    EXPECT_EQ(parent.transform().find_child("child"), &child.transform());
    // An unknown name yields null, so callers have to test the result before using it.
    EXPECT_EQ(parent.transform().find_child("nobody"), nullptr);
}

}  // namespace
}  // namespace zw
