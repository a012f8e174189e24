#pragma once
// A tiny world for navigation tests: a floor whose top is at y = 0, walls
// and props as obstacle boxes, agents on their own objects, and a way to run
// frames while watching where an agent goes.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/navigation_system.h"
#include "engine/scene/world.h"

namespace zw::testing {

inline constexpr float nav_frame = 1.0f / 60.0f;

// Names the cases of a table by their `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

class NavWorld : public ::testing::Test {
protected:
    World world;
    NavigationSystem& navigation = world.add_system<NavigationSystem>(world);

    // A slab `size` wide and deep and one metre thick, its top at `top`.
    GameObject& floor(Vector3 size, Vector3 centre = Vector3::zero(), float top = 0.0f) {
        GameObject& slab = world.create_object("floor");
        slab.transform().set_position({centre.x, top - 0.5f, centre.z});
        slab.add_component<NavMeshGeometry>(NavMeshRole::Walkable, Vector3{size.x, 1.0f, size.z});
        return slab;
    }

    GameObject& obstacle(Vector3 centre, Vector3 size, float yaw = 0.0f) {
        GameObject& box = world.create_object("obstacle");
        box.transform().set_position(centre);
        box.transform().set_euler_angles({0.0f, yaw, 0.0f});
        box.add_component<NavMeshGeometry>(NavMeshRole::Obstacle, size);
        return box;
    }

    NavMeshAgent& agent_at(Vector3 position, const std::string& name = "agent") {
        GameObject& body = world.create_object(name);
        body.transform().set_position(position);
        return body.add_component<NavMeshAgent>();
    }

    // Runs frames until `done` holds or `seconds` of game time have passed;
    // `each_frame` sees the agent after every frame.
    bool run_until(const std::function<bool()>& done, float seconds,
                   const std::function<void()>& each_frame = {}) {
        const int frames = static_cast<int>(seconds / nav_frame);
        for (int i = 0; i < frames; ++i) {
            world.run_frame(nav_frame);
            if (each_frame) each_frame();
            if (done()) return true;
        }
        return false;
    }

    static Vector3 flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
    static float flat_distance(Vector3 a, Vector3 b) { return Vector3::distance(flat(a), flat(b)); }
};

}  // namespace zw::testing
