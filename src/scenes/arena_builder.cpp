/*
 * Turns an arena layout into objects in the world, group by group: ground, walls, props, details,
 * barrels, spawn points, then the sky. Solid blocks share one helper that gives them a collider,
 * navigation geometry and a renderer, while details get a renderer alone. Pointers to what later
 * code needs are gathered in the result as it goes. The world creates the objects and the result
 * only points at them, so it is of use only as long as they exist.
 */
#include "scenes/arena_builder.h"

#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/world.h"
#include "engine/visibility/renderer.h"
#include "engine/visibility/skybox.h"
#include "scenes/scene_layers.h"
#include "waves/has_spawn_visible.h"
#include "waves/spawn_render_obj.h"

namespace zw {
namespace {

constexpr Color ground_color{0.32f, 0.30f, 0.27f, 1.0f};
constexpr Color wall_color{0.55f, 0.53f, 0.50f, 1.0f};
constexpr Color prop_color{0.50f, 0.38f, 0.22f, 1.0f};
constexpr Color detail_color{0.25f, 0.25f, 0.28f, 1.0f};
constexpr Color barrel_color{0.75f, 0.15f, 0.10f, 1.0f};
constexpr Color marker_color{0.9f, 0.9f, 0.2f, 0.4f};
constexpr Color opening_color{0.05f, 0.05f, 0.05f, 1.0f};
constexpr float barrel_radius = 0.45f;
constexpr float barrel_height = 1.2f;
constexpr float marker_height = 1.0f;

constexpr Vector3 opening_size{2.6f, 0.04f, 2.6f};

// The size goes into the renderer's local bounds, in the object's own frame. With an empty
// material name no mesh is set, and the shape is left with its plain colour.
Renderer& add_renderer(GameObject& object, Vector3 size, RenderShape shape, Color color,
                       const std::string& material = {}) {
    Renderer& renderer = object.add_component<Renderer>();
    renderer.local_bounds.size = size;
    renderer.shape = shape;
    if (!material.empty()) renderer.set_shared_mesh(Mesh{material, color});
    renderer.color = color;
    return renderer;
}

// A block's own material wins over its group's: a wall that names "brick" gets it even when the
// walls as a group have "plaster". The result refers to one of the two arguments, so both must
// outlive its use.
const std::string& material_of(const ArenaBlock& block, const std::string& group) {
    return block.material.empty() ? group : block.material;
}

// A solid box that stops bullets and that the navigation mesh is built around.
GameObject& add_solid_box(World& world, const ArenaBlock& box, NavMeshRole role, Color color,
                          const std::string& material) {
    GameObject& object = world.create_object(box.name);
    object.transform().set_position(box.center);
    object.transform().set_rotation(Quaternion::euler(0.0f, box.yaw, 0.0f));
    // Collider, navigation geometry and renderer take the same size, so that what is seen, what is
    // hit and what zombies walk round agree. Change one and the others must follow.
    object.add_component<BoxCollider>().size = box.size;
    NavMeshGeometry& geometry = object.add_component<NavMeshGeometry>();
    geometry.size = box.size;
    geometry.role = role;
    add_renderer(object, box.size, RenderShape::Box, color, material);
    return object;
}

// Makes the point with up to two children, an opening that is seen and a marker that is not. The
// children are placed relative to the point, so they follow it.
void add_spawn_point(World& world, BuiltArena& built, const SpawnPointLayout& authored, const std::string& opening) {
    GameObject& point = world.create_object(authored.name);
    point.transform().set_position(authored.position);
    // The opening they come out of lies on an object of its own: the point's
    // own components hear only of its marker's visibility.
    if (!opening.empty()) {
        GameObject& pit = world.create_object(authored.name + " opening", &point.transform());
        // Raised by half its thickness, 0.04 / 2 = 0.02, so that the slab lies on the point's
        // height instead of sinking halfway into the ground.
        pit.transform().set_local_position(Vector3{0.0f, opening_size.y / 2.0f, 0.0f});
        add_renderer(pit, opening_size, RenderShape::Box, opening_color, opening);
    }
    // The marker stands where a zombie appears, at body height, so that the
    // camera "sees the spawn point" exactly when it would see the zombie.
    GameObject& marker = world.create_object(authored.name + " marker", &point.transform());
    // The box is 2 high and its centre is 1 above the point, so it reaches from the point's height
    // to 2 above it.
    marker.transform().set_local_position(Vector3{0.0f, marker_height, 0.0f});
    add_renderer(marker, Vector3{0.8f, 2.0f, 0.8f}, RenderShape::Box, marker_color);
    marker.get_component<Renderer>()->drawn = false;
    SpawnRenderObj& render = marker.add_component<SpawnRenderObj>();
    // The point's component is linked to the one on the marker, so the marker has to be complete
    // before this.
    point.add_component<HasSpawnVisible>().render = render;
    built.spawn_points.push_back(&point);
}

}  // namespace

GameObject* BuiltArena::find(const std::string& name) const {
    // Searches in the order of building: walls, props, details. Where two share a name the first
    // one built is found. The ground, barrels and spawn points are not in this list, so asking for
    // them by name gives null.
    for (GameObject* object : named) {
        if (object->name() == name) return object;
    }
    return nullptr;
}

BuiltArena build_arena(World& world, const ArenaLayout& arena) {
    BuiltArena built;
    // The centre lies half the thickness below zero, so the top face is at height 0 whatever the
    // thickness: a ground 1 thick is centred at -0.5 and spans -1 to 0.
    ArenaBlock ground{"Ground", Vector3{0.0f, -arena.ground_size.y / 2.0f, 0.0f}, arena.ground_size, 0.0f, {}};
    const ArenaMaterials& looks = arena.materials;
    GameObject& ground_object = add_solid_box(world, ground, NavMeshRole::Walkable, ground_color, looks.ground);
    ground_object.set_layer(scene_layers::ground);
    for (const ArenaBlock& wall : arena.walls) {
        GameObject& object = add_solid_box(world, wall, NavMeshRole::Obstacle, wall_color, material_of(wall, looks.walls));
        object.set_tag("Obstacles");
        built.named.push_back(&object);
    }
    for (const ArenaBlock& prop : arena.props) {
        GameObject& object = add_solid_box(world, prop, NavMeshRole::Obstacle, prop_color, material_of(prop, looks.props));
        object.set_tag("Obstacles");
        built.named.push_back(&object);
    }
    // Details get neither collider nor navigation geometry, so taking one away changes the picture
    // but not where anyone can walk or shoot.
    for (const ArenaBlock& detail : arena.details) {
        GameObject& object = world.create_object(detail.name);
        object.transform().set_position(detail.center);
        object.transform().set_rotation(Quaternion::euler(0.0f, detail.yaw, 0.0f));
        add_renderer(object, detail.size, RenderShape::Box, detail_color, material_of(detail, looks.details));
        built.named.push_back(&object);
    }
    for (std::size_t i = 0; i < arena.barrels.size(); ++i) {
        // Numbered from one, so the first barrel in the layout is "Barrel 1".
        GameObject& barrel = world.create_object("Barrel " + std::to_string(i + 1));
        barrel.set_tag("Barrel");
        barrel.set_layer(scene_layers::barrels);
        barrel.transform().set_position(arena.barrels[i]);
        CapsuleCollider& collider = barrel.add_component<CapsuleCollider>();
        collider.radius = barrel_radius;
        collider.height = barrel_height;
        // The bounds are the capsule's full extent: a radius of 0.45 gives 0.9 across, with the
        // height of 1.2 unchanged, matching the collider above.
        add_renderer(barrel, Vector3{2 * barrel_radius, barrel_height, 2 * barrel_radius}, RenderShape::Capsule,
                     barrel_color, looks.barrels);
        built.barrels.push_back(&barrel);
    }
    for (const SpawnPointLayout& authored : arena.spawn_points) {
        add_spawn_point(world, built, authored, looks.spawn_points);
    }
    // The sky is optional; without one, neither the skybox nor the sun's light is added here.
    if (arena.sky) {
        world.create_object("Sky").add_component<Skybox>().material = arena.sky->material;
        add_sky_light(world, "Sun", *arena.sky);
    }
    return built;
}

}  // namespace zw
