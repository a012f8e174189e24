/*
 * Checks what the bake turns into walkable mesh and when it happens. Tests place floors and
 * obstacle boxes, bake through build_now or by running a frame, and then probe points with
 * sample_position. Parameterised tables cover the footprints that obstacles cut out and the
 * geometry a bake must pass over. The last tests cover later changes: new geometry waits for a
 * requested rebuild, while loading a scene leads to a new bake by itself.
 */
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/nav_world.h"

namespace zw {
namespace {

using testing::NavWorld;

class NavMeshBakeTest : public NavWorld {
protected:
    // A point counts as on the mesh when some mesh lies within the given distance, so it may
    // itself be up to 0.25 m outside. Points expected to miss must therefore lie deeper than that
    // inside a hole.
    bool on_mesh(Vector3 point, float within = 0.25f) { return navigation.sample_position(point, within).has_value(); }
};

TEST_F(NavMeshBakeTest, BuildsAtTheFirstFrame) {
    floor({10, 1, 10});
    EXPECT_FALSE(navigation.is_built());
    world.run_frame(testing::nav_frame);
    EXPECT_TRUE(navigation.is_built());
    EXPECT_GT(navigation.polygon_count(), 0);
    EXPECT_NE(navigation.nav_mesh(), nullptr);
    EXPECT_NE(navigation.nav_query(), nullptr);
    EXPECT_NE(navigation.crowd(), nullptr);
}

TEST_F(NavMeshBakeTest, WithoutWalkableGeometryThereIsNoMesh) {
    obstacle({0, 1, 0}, {4, 2, 4});
    EXPECT_FALSE(navigation.build_now());
    EXPECT_FALSE(navigation.is_built());
    EXPECT_EQ(navigation.crowd(), nullptr);
    // A query without a mesh has to come back empty, however wide its search.
    EXPECT_FALSE(navigation.sample_position({0, 2, 0}, 5.0f).has_value());
}

TEST_F(NavMeshBakeTest, FloorTopIsWalkableAndErodedByTheAgentRadius) {
    floor({10, 1, 10});
    ASSERT_TRUE(navigation.build_now());

    const std::optional<Vector3> middle = navigation.sample_position({1, 0.5f, 1}, 1.0f);
    ASSERT_TRUE(middle.has_value());
    EXPECT_NEAR(middle->y, 0.0f, 0.15f);
    EXPECT_NEAR(middle->x, 1.0f, 0.01f);

    const std::optional<Vector3> edge = navigation.sample_position({4.95f, 0, 0}, 1.0f);
    ASSERT_TRUE(edge.has_value());
    // With a radius of 0.4 m the mesh ends near x = 4.6; the bound of 4.65 leaves a little room
    // for the cells.
    EXPECT_LT(edge->x, 5.0f - 0.35f) << "the agent radius is kept clear of the floor's edge";
    EXPECT_FALSE(on_mesh({20, 0, 0}, 1.0f));
}

TEST_F(NavMeshBakeTest, SamplePositionHonoursTheMaximumDistance) {
    floor({10, 1, 10});
    ASSERT_TRUE(navigation.build_now());
    // The distance counts height as well: 1.5 m above the floor is out of reach for 1.0 and within
    // reach for 1.6. A negative distance finds nothing, even for a point on the floor.
    EXPECT_FALSE(on_mesh({0, 1.5f, 0}, 1.0f));
    EXPECT_TRUE(on_mesh({0, 1.5f, 0}, 1.6f));
    EXPECT_FALSE(on_mesh({0, 0, 0}, -1.0f));
}

struct CarveCase {
    std::string name;
    Vector3 size;
    float yaw;
    Vector3 scale;
    std::vector<Vector3> carved;  // inside the footprint as placed
    std::vector<Vector3> kept;    // outside it, though inside the unturned or unscaled box
    friend void PrintTo(const CarveCase& c, std::ostream* out) { *out << c.name; }
};

class ObstacleCarving : public NavMeshBakeTest, public ::testing::WithParamInterface<CarveCase> {};

TEST_P(ObstacleCarving, RemovesTheFootprintAsPlaced) {
    const CarveCase& c = GetParam();
    floor({16, 1, 16});
    // Half the height as centre stands the box on the floor: a height of 4 spans y = 0 to 4. The
    // scale is set after the component is added, so the bake has to read the transform as it is
    // then.
    obstacle({0, c.size.y * 0.5f, 0}, c.size, c.yaw).transform().set_local_scale(c.scale);
    ASSERT_TRUE(navigation.build_now());
    for (Vector3 point : c.carved) EXPECT_FALSE(on_mesh(point)) << point.x << ", " << point.z;
    // In the turned case (1.5, 0, 0) lies inside the unturned 4 m bar, but about 1.06 m from the
    // diagonal. Less half the thickness, 0.25, and the radius, 0.4, some 0.41 m stay clear.
    for (Vector3 point : c.kept) EXPECT_TRUE(on_mesh(point)) << point.x << ", " << point.z;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ObstacleCarving,
    ::testing::Values(CarveCase{"square", {2, 2, 2}, 0, {1, 1, 1}, {{0, 0, 0}, {0.8f, 0, 0.8f}}, {{1.8f, 0, 0}}},
                      // A 4 m bar along the diagonal x = -z (a positive yaw turns +x toward -z).
                      CarveCase{"turned", {4, 2, 0.5f}, 45, {1, 1, 1}, {{1.2f, 0, -1.2f}}, {{1.5f, 0, 0}}},
                      // A 1 m cube stretched to 3 m along x.
                      CarveCase{"scaled", {1, 2, 1}, 0, {3, 1, 1}, {{1.2f, 0, 0}}, {{0, 0, 1.3f}}},
                      // Taller than an agent: the floor inside must be closed too.
                      CarveCase{"tall", {5, 4, 5}, 0, {1, 1, 1}, {{0, 0, 0}, {1.8f, 0, 1.8f}}, {{3.3f, 0, 0}}},
                      CarveCase{"tall_and_turned", {5, 4, 5}, 30, {1, 1, 1}, {{0, 0, 0}, {2.0f, 0, 0}}, {{3.4f, 0, 0}}}),
    testing::CaseName());

// The obstacle is made first: the bake must not let the order of the scene
// decide whether an obstacle's top turns into floor.
TEST_F(NavMeshBakeTest, RaisedFloorIsWalkableOnTopButAnObstacleTopIsNot) {
    obstacle({5, 0.5f, 0}, {4, 1, 4});
    floor({20, 1, 20});
    floor({4, 1, 4}, {-5, 0, 0}, 1.0f);
    GameObject& block = world.create_object("block");  // 3 m tall, standing on the floor
    block.transform().set_position({0, 1.5f, 6});
    block.add_component<NavMeshGeometry>(NavMeshRole::Walkable, Vector3{5, 3, 5});
    ASSERT_TRUE(navigation.build_now());

    // The search spans y = 0.7 to 1.7, so the ground floor at y = 0 cannot answer in place of the
    // platform.
    const std::optional<Vector3> platform = navigation.sample_position({-5, 1.2f, 0}, 0.5f);
    ASSERT_TRUE(platform.has_value());
    EXPECT_NEAR(platform->y, 1.0f, 0.15f);
    // The ground is 1.1 m below this point and out of reach, so a hit could only come from the
    // obstacle's top.
    EXPECT_FALSE(on_mesh({5, 1.1f, 0}, 0.5f));
    EXPECT_TRUE(on_mesh({0, 3.1f, 6}, 0.3f));
    EXPECT_FALSE(on_mesh({0, 0, 6}, 0.3f)) << "nothing is walkable inside the block";
}

struct IgnoredCase {
    std::string name;
    // Runs after the box is placed and before the bake, and takes the box out of play in its own
    // way.
    std::function<void(World&, GameObject&)> set_aside;
    friend void PrintTo(const IgnoredCase& c, std::ostream* out) { *out << c.name; }
};

class IgnoredGeometry : public NavMeshBakeTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredGeometry, DoesNotCarve) {
    floor({10, 1, 10});
    GameObject& box = obstacle({0, 1, 0}, {2, 2, 2});
    GetParam().set_aside(world, box);
    // No frame runs after the box is set aside, so the bake itself must pass over an object that
    // has just been handed to destroy.
    ASSERT_TRUE(navigation.build_now());
    EXPECT_TRUE(on_mesh({0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, IgnoredGeometry,
    ::testing::Values(
        IgnoredCase{"switched_off", [](World&, GameObject& box) { box.set_active(false); }},
        IgnoredCase{"component_disabled",
                    [](World&, GameObject& box) { box.get_component<NavMeshGeometry>()->set_enabled(false); }},
        IgnoredCase{"being_destroyed", [](World& w, GameObject& box) { w.destroy(box); }},
        IgnoredCase{"on_a_template",
                    [](World& w, GameObject& box) {
                        GameObject& prefab = w.create_template("crate");
                        prefab.add_component<NavMeshGeometry>(NavMeshRole::Obstacle, Vector3{2, 2, 2});
                        // The placed box is switched off so that only the template's component
                        // could still carve.
                        box.set_active(false);
                    }}),
    testing::CaseName());

TEST_F(NavMeshBakeTest, RequestedRebuildTakesInNewGeometryAtTheNextFrame) {
    floor({10, 1, 10});
    world.run_frame(testing::nav_frame);
    obstacle({0, 1, 0}, {2, 2, 2});
    world.run_frame(testing::nav_frame);
    // The second frame must not bake again by itself, or the request below would prove nothing.
    EXPECT_TRUE(on_mesh({0, 0, 0})) << "geometry is read at the bake only";
    navigation.request_rebuild();
    world.run_frame(testing::nav_frame);
    EXPECT_FALSE(on_mesh({0, 0, 0}));
}

TEST_F(NavMeshBakeTest, SceneLoadBakesTheNewScene) {
    // The scene callbacks build through the fixture's floor helper, so they capture the fixture
    // and ignore the world they are given.
    world.register_scene(0, [this](World&) { floor({10, 1, 10}); });
    world.register_scene(1, [this](World&) { floor({10, 1, 10}, {40, 0, 0}); });
    world.load_scene(0);
    world.run_frame(testing::nav_frame);
    EXPECT_TRUE(on_mesh({0, 0, 0}));
    world.load_scene(1);
    world.run_frame(testing::nav_frame);
    // Nothing asks for a rebuild here. The old floor must be gone and not merely joined by the new
    // one, which spans x = 35 to 45.
    EXPECT_FALSE(on_mesh({0, 0, 0}));
    EXPECT_TRUE(on_mesh({40, 0, 0}));
}

}  // namespace
}  // namespace zw
