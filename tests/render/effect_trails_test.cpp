// The trails the window draws behind moving shapes: followed frame by frame,
// left behind when the shape goes or is put somewhere new, faded by age.
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/visibility/renderer.h"
#include "engine/visibility/visibility_system.h"
#include "render/effect_watch.h"

namespace zw::render {
namespace {

// Thirty of these frames make up the half second a trail point lasts.
constexpr float frame = 1.0f / 60.0f;
constexpr float trail_seconds = 0.5f;

// The only look is a trail on "spit": the end colour repeats the start with no opacity, and the
// width is 0.2.
EffectLooks spit_trail() {
    EffectLooks looks;
    looks.add_trail(TrailLook{"spit", Color{0.5f, 1.0f, 0.2f, 0.8f}, Color{0.5f, 1.0f, 0.2f, 0.0f}, trail_seconds,
                              0.2f, EffectBlend::Adding});
    return looks;
}

// The members are built in the order they are declared, so the world must stay ahead of the system
// added to it, and the looks ahead of the watch made from them.
class EffectTrails : public ::testing::Test {
protected:
    World world;
    VisibilitySystem& visibility = world.add_system<VisibilitySystem>();
    EffectLooks looks = spit_trail();
    EffectWatch watch{looks};

    // One string serves as the object's name and as the mesh's material, and the latter decides
    // whether a trail follows.
    GameObject& shape(const std::string& material, Vector3 at) {
        GameObject& object = world.create_object(material);
        object.transform().set_position(at);
        object.add_component<Renderer>().set_shared_mesh(Mesh{material, Color{}});
        return object;
    }
    // The watch looks after the frame has run, once per frame, so each step adds at most one point
    // to a trail.
    void step() {
        world.run_frame(frame);
        watch.follow(world);
    }
};

TEST_F(EffectTrails, AShapeWearingTheMaterialIsFollowedFrameByFrame) {
    GameObject& spit = shape("spit", {0, 2, 0});
    // Wears a material without a trail, so the count of one below also shows that it is passed
    // over.
    shape("rock", {5, 2, 0});
    for (int i = 0; i < 10; ++i) {
        spit.transform().set_position({0.1f * static_cast<float>(i), 2, 0});
        step();
    }
    ASSERT_EQ(watch.trails().size(), 1u);
    const Trail& trail = watch.trails()[0];
    EXPECT_EQ(trail.follows, spit.get_component<Renderer>());
    ASSERT_EQ(trail.points.size(), 10u);
    EXPECT_FLOAT_EQ(trail.points.front().at.x, 0.0f);
    EXPECT_FLOAT_EQ(trail.points.back().at.x, 0.9f);
}

TEST_F(EffectTrails, TheTrailOfAShapeThatIsGoneStaysUntilItHasFaded) {
    GameObject& spit = shape("spit", {0, 2, 0});
    for (int i = 0; i < 5; ++i) step();
    world.destroy(spit);
    // The watch lets go of the destroyed shape and adds no sixth point.
    step();
    ASSERT_EQ(watch.trails().size(), 1u);
    EXPECT_EQ(watch.trails()[0].follows, nullptr);
    EXPECT_EQ(watch.trails()[0].points.size(), 5u);
    // The newest point is one frame old now; it goes once it is older than the trail's seconds.
    const int frames_to_fade = static_cast<int>(trail_seconds / frame);
    // The quotient may fall just under 30 and be cut to 29. Both values work: the newest point is
    // 28 or 29 frames old after this loop, still within the half second, and 31 or 32 after the
    // next three steps.
    for (int i = 0; i < frames_to_fade - 2; ++i) step();
    EXPECT_EQ(watch.trails().size(), 1u);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_TRUE(watch.trails().empty());
}

TEST_F(EffectTrails, AShapePutSomewhereNewStartsAFreshTrail) {
    GameObject& spit = shape("spit", {0, 2, 0});
    step();
    // A move of 2.9 in one frame still extends the trail; the 7.1 that follows breaks it.
    spit.transform().set_position({2.9f, 2, 0});
    step();
    EXPECT_EQ(watch.trails().size(), 1u);
    spit.transform().set_position({10, 2, 0});
    step();
    ASSERT_EQ(watch.trails().size(), 2u);
    // The broken trail keeps its two points and its place at the front, and the fresh one is added
    // behind it.
    EXPECT_EQ(watch.trails()[0].follows, nullptr);
    EXPECT_EQ(watch.trails()[0].points.size(), 2u);
    EXPECT_EQ(watch.trails()[1].follows, spit.get_component<Renderer>());
    ASSERT_EQ(watch.trails()[1].points.size(), 1u);
    EXPECT_FLOAT_EQ(watch.trails()[1].points[0].at.x, 10.0f);
}

TEST_F(EffectTrails, AtMostSoManyTrailsAreKeptTheOldestGoingFirst) {
    // With 20 more shapes there are 12 trails too many, so 12 of the first go and most_trails - 20
    // of them remain. The limit must be at least 20, or the unsigned subtraction below would wrap.
    const std::size_t first = most_trails - 8;
    for (std::size_t i = 0; i < first; ++i) shape("spit", {static_cast<float>(i), 2, 0});
    step();
    const std::size_t later = 20;
    for (std::size_t i = 0; i < later; ++i) shape("spit", {static_cast<float>(i), 2, 5});
    step();
    ASSERT_EQ(watch.trails().size(), most_trails);
    // The first frame's trails hold two points, the second's one; of the first, the oldest went.
    for (std::size_t i = 0; i < most_trails; ++i) {
        EXPECT_EQ(watch.trails()[i].points.size(), i < most_trails - later ? 2u : 1u) << i;
    }
}

}  // namespace
}  // namespace zw::render
