/*
 * Describes a fixed arena as a list of boxes and turns that list either into scene objects with
 * colliders or into input for the navmesh bake. Both routes go through place(), so position and
 * yaw agree between them. No randomness is involved: sizes, spots and angles follow from constants
 * and the loop index.
 */
#include "app/bench/arena_layout.h"

#include <cmath>
#include <numbers>

#include "engine/navigation/nav_bake_input.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/world.h"

namespace zw::bench {
namespace {

constexpr float ground_width = 60.0f;
constexpr float wall_height = 4.0f;
constexpr float wall_thickness = 1.0f;

// The offset is 30 + 0.5 = 30.5, which puts the inner faces at 30, right on the edge of the
// ground. A length of 62 carries the walls over the corners, so no gap is left there.
void add_walls(std::vector<ArenaBox>& boxes) {
    const float offset = ground_width / 2 + wall_thickness / 2;
    const float length = ground_width + 2 * wall_thickness;
    const float y = wall_height / 2;
    boxes.push_back({"North wall", {0, y, offset}, {length, wall_height, wall_thickness}});
    boxes.push_back({"South wall", {0, y, -offset}, {length, wall_height, wall_thickness}});
    boxes.push_back({"East wall", {offset, y, 0}, {wall_thickness, wall_height, length}});
    boxes.push_back({"West wall", {-offset, y, 0}, {wall_thickness, wall_height, length}});
}

// Crate stacks, tall and square or low and long by turns, on a ring inside
// the target's circle, a ring outside it and one near each corner.
void add_props(std::vector<ArenaBox>& boxes) {
    // These are polar coordinates packed in a vector: x is the radius, z the angle in degrees, and
    // y is unused.
    std::vector<Vector3> spots;
    for (int i = 0; i < 6; ++i) spots.push_back({8.0f, 0.0f, 60.0f * static_cast<float>(i)});
    for (int i = 0; i < 10; ++i) spots.push_back({22.0f, 0.0f, 15.0f + 36.0f * static_cast<float>(i)});
    // A radius of 34 exceeds the 30 m to a wall, but on the diagonals it comes to about 24 m along
    // x and z, inside the corner.
    for (int i = 0; i < 4; ++i) spots.push_back({34.0f, 0.0f, 45.0f + 90.0f * static_cast<float>(i)});
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const float radius = spots[i].x;
        const float angle = spots[i].z * std::numbers::pi_v<float> / 180.0f;
        const bool tall = i % 2 == 0;
        const Vector3 size = tall ? Vector3{2.5f, 2.0f, 2.5f} : Vector3{4.0f, 1.5f, 1.5f};
        // Half the height as y stands the crate on the ground, whose top is at 0.
        const Vector3 centre{radius * std::cos(angle), size.y / 2, radius * std::sin(angle)};
        // Turns the crates by varied but repeatable angles: i = 3 gives 111 % 90 = 21 degrees.
        const float yaw = static_cast<float>((i * 37) % 90);
        boxes.push_back({"Crate stack " + std::to_string(i + 1), centre, size, yaw});
    }
}

std::vector<ArenaBox> make_arena() {
    std::vector<ArenaBox> boxes;
    boxes.push_back({"Ground", {0, -0.5f, 0}, {ground_width, 1, ground_width}, 0, true});
    add_walls(boxes);
    add_props(boxes);
    return boxes;
}

// Sets position and yaw but not the size, which is not applied as scale; the callers pass it on to
// the collider, the navmesh geometry or the bake.
GameObject& place(World& world, const ArenaBox& box) {
    GameObject& object = world.create_object(box.name);
    object.transform().set_position(box.center);
    object.transform().set_rotation(Quaternion::euler(0, box.yaw, 0));
    return object;
}

}  // namespace

const std::vector<ArenaBox>& arena_boxes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ArenaBox> boxes = make_arena();
    return boxes;
}

void build_arena_objects(World& world) {
    for (const ArenaBox& box : arena_boxes()) {
        GameObject& object = place(world, box);
        object.add_component<BoxCollider>(box.size);
        object.add_component<NavMeshGeometry>(box.walkable ? NavMeshRole::Walkable : NavMeshRole::Obstacle,
                                              box.size);
    }
}

NavBakeInput arena_bake_input() {
    // A world with no systems, only to place the boxes as the engine does.
    World scratch;
    NavBakeInput input;
    for (const ArenaBox& box : arena_boxes()) {
        // The last argument is true for walls and props and false for the ground, matching the
        // roles given in build_arena_objects.
        append_box(input, place(scratch, box).transform(), Vector3::zero(), box.size, !box.walkable);
    }
    return input;
}

}  // namespace zw::bench
