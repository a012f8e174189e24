/*
 * Sets up a world in which a test can push the player's sticks, step time and read the animation
 * values that result. The constructor builds the whole scene but runs no frame, so a test calls
 * start() once and then alternates stick calls with frames(). The public pointers borrow from the
 * world member, so they are good only while the objects they point to live.
 */
#pragma once
// A tiny arena for the player: the engine's systems, scripted sticks, a
// floor with its navigation mesh, and one player with the shipped animation
// controller. Frames last 1/64 s, so that times add up exactly in floats.
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_library.h"
#include "engine/animation/controller_loader.h"
#include "engine/installation/engine_systems.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_provider.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "scenes/animation_methods.h"

namespace zw::testing {

inline constexpr float frame_seconds = 1.0f / 64.0f;

// The file is read once per process and the result kept, so a failed load is reported again to
// each later caller. EXPECT is used because ASSERT needs a function that returns void, so the
// controller is returned even after a failure.
inline std::shared_ptr<const AnimatorController> player_controller() {
    register_game_animation_methods();
    static const ControllerLoad load = load_animator_controller(default_animator_folder() / "player.json");
    EXPECT_TRUE(load.ok()) << load.error;
    return load.controller;
}

class PlayerWorld {
public:
    explicit PlayerWorld(std::uint64_t seed = 3) : world(seed) {
        // The systems go in first, because the next line dereferences the input system to swap in
        // the scripted sticks.
        install_engine_systems(world);
        sticks = &world.system<InputSystem>()->input().use_provider<ScriptedInputProvider>();
        GameObject& floor = world.create_object("Floor");
        // The box is one unit thick, so a centre at -0.5 brings its top level with y = 0.
        floor.transform().set_position(Vector3{0.0f, -0.5f, 0.0f});
        floor.add_component<BoxCollider>().size = Vector3{40.0f, 1.0f, 40.0f};
        floor.add_component<NavMeshGeometry>(NavMeshRole::Walkable, Vector3{40.0f, 1.0f, 40.0f});

        body = &world.create_object("Player");
        body->set_tag("Player");
        animator = &body->add_component<Animator>(player_controller());
        agent = &body->add_component<NavMeshAgent>();
        agent->update_rotation = false;
        player = &body->add_component<PlayerMove>();
        player->moveForwardRig = world.create_object("Rig", &body->transform()).transform();
    }

    // The first frame runs the player's set-up and bakes the mesh.
    void start() { world.run_frame(frame_seconds); }
    void frames(int count = 1) { world.run_frames(count, frame_seconds); }

    // Vertical comes first here, while hold_right takes x first; swapped floats would compile
    // without a word.
    void hold_left(float vertical, float horizontal) {
        sticks->press(key_left_stick_touched);
        sticks->set_axis(axis_vertical, vertical);
        sticks->set_axis(axis_horizontal, horizontal);
    }
    // The axes go back to zero along with the touch, so no old deflection is left for code that
    // reads them alone.
    void release_left() {
        sticks->release(key_left_stick_touched);
        sticks->set_axis(axis_vertical, 0.0f);
        sticks->set_axis(axis_horizontal, 0.0f);
    }
    void hold_right(float mouse_x, float mouse_y) {
        sticks->press(key_right_stick_touched);
        sticks->set_axis(axis_mouse_x, mouse_x);
        sticks->set_axis(axis_mouse_y, mouse_y);
    }
    void release_right() {
        sticks->release(key_right_stick_touched);
        sticks->set_axis(axis_mouse_x, 0.0f);
        sticks->set_axis(axis_mouse_y, 0.0f);
    }

    float run_layer_weight() const { return animator->get_layer_weight(player->runAnim_layer); }
    float parameter(const char* name) const { return animator->get_float(name); }

    World world;
    ScriptedInputProvider* sticks = nullptr;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
    NavMeshAgent* agent = nullptr;
    PlayerMove* player = nullptr;
};

}  // namespace zw::testing
