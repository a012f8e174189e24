#pragma once
// A world with a physics system, helpers that place simple colliders, and a
// probe that writes down the trigger calls its object receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/math_expect.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"

namespace zw::testing {

using TriggerJournal = std::vector<std::string>;

// Notes "<own object> enter <other object>" and "... leave ...".
class TriggerProbe : public Cloneable<TriggerProbe> {
public:
    TriggerProbe() = default;
    explicit TriggerProbe(std::shared_ptr<TriggerJournal> journal) : journal_(std::move(journal)) {}

    void on_trigger_enter(Collider& other) override { note("enter", other); }
    void on_trigger_leave(Collider& other) override { note("leave", other); }

private:
    void note(const std::string& what, Collider& other) {
        journal_->push_back(game_object().name() + " " + what + " " + other.game_object().name());
    }
    std::shared_ptr<TriggerJournal> journal_;
};

class PhysicsTest : public ::testing::Test {
protected:
    World world;
    PhysicsSystem& physics = world.add_system<PhysicsSystem>();

    // Frames of one physics step each.
    void step(int frames = 1) { world.run_frames(frames, Clock::physics_step_seconds); }

    GameObject& placed(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject& object = world.create_object(name, parent);
        object.transform().set_position(position);
        return object;
    }
    BoxCollider& box(const std::string& name, Vector3 position, Vector3 size, Transform* parent = nullptr) {
        return placed(name, position, parent).add_component<BoxCollider>(size);
    }
    SphereCollider& ball(const std::string& name, Vector3 position, float radius, Transform* parent = nullptr) {
        return placed(name, position, parent).add_component<SphereCollider>(radius);
    }
    // Ground whose top face is at y = 0.
    BoxCollider& ground() { return box("ground", Vector3{0, -0.5f, 0}, Vector3{100, 1, 100}); }
};

}  // namespace zw::testing
