/*
 * Holds the table of body-part shapes and turns it into child objects of an agent, one collider
 * each, so that a query meets single parts rather than whole agents.
 */
#include "app/bench/hit_box_layout.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/world.h"

namespace zw::bench {

const std::array<HitBoxPart, hit_boxes_per_agent>& hit_box_parts() {
    // Edges follow from centre and size: the torso tops out at 1.15 + 0.33 = 1.48, just where the
    // head begins at 1.62 - 0.14.
    static const std::array<HitBoxPart, hit_boxes_per_agent> parts{{
        {"Head", {0.0f, 1.62f, 0.0f}, false, {0.26f, 0.28f, 0.26f}},
        {"Torso", {0.0f, 1.15f, 0.0f}, false, {0.46f, 0.66f, 0.30f}},
        {"Left arm", {-0.31f, 1.12f, 0.0f}, true, {}, 0.07f, 0.62f},
        {"Right arm", {0.31f, 1.12f, 0.0f}, true, {}, 0.07f, 0.62f},
        {"Left leg", {-0.11f, 0.42f, 0.0f}, true, {}, 0.09f, 0.84f},
        {"Right leg", {0.11f, 0.42f, 0.0f}, true, {}, 0.09f, 0.84f},
    }};
    return parts;
}

void add_hit_box_objects(World& world, GameObject& agent) {
    for (const HitBoxPart& part : hit_box_parts()) {
        GameObject& child = world.create_object(part.name, &agent.transform());
        // The director counts hits by the layer of the object holding the collider, so the child
        // needs the agent's own.
        child.set_layer(agent.layer());
        child.transform().set_local_position(part.center);
        if (part.capsule) {
            child.add_component<CapsuleCollider>(part.radius, part.height);
        } else {
            child.add_component<BoxCollider>(part.size);
        }
    }
}

}  // namespace zw::bench
