#pragma once
// A world with an AnimationSystem and one object that carries an
// EventRecorder, for the animation tests. Controllers are written inline as
// JSON; the recorder's methods and two hooks are registered for them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/controller_loader.h"
#include "engine/scene/world.h"

namespace zw::testing {

constexpr float frame = 1.0f / 60.0f;

// Writes down every animation event and hook it receives, with the clock's
// game and real time at that moment.
class EventRecorder : public Cloneable<EventRecorder> {
public:
    struct Call {
        std::string what;
        double game_time;
        double real_time;
    };

    std::vector<Call> calls;
    // Runs inside the handler, after the call is written down.
    std::function<void(EventRecorder&, const std::string&)> reaction;

    // Registered as "Mark" (string), "Count" (int), "Scale" (float), "Ping".
    void Mark(const std::string& label) { note(label); }
    void Count(int n) { note("count " + std::to_string(n)); }
    void Scale(float f) { note("scale " + std::to_string(f)); }
    void Ping() { note("ping"); }

    void note(const std::string& what);
    std::vector<std::string> names() const;
};

// Idempotent. Also registers the hooks "ShowGun" (int) and "Entered" (none),
// which write "<hook> <layer> <state> [<int>]" to the object's recorder.
void register_test_animation_names();

// Fails the test (and gives null) when the text does not load.
std::shared_ptr<const AnimatorController> controller_from(std::string_view json);

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() { register_test_animation_names(); }

    Animator& animate(std::string_view json) { return object.add_component<Animator>(controller_from(json)); }

    World world;
    AnimationSystem& system = world.add_system<AnimationSystem>();
    GameObject& object = world.create_object("animated");
    EventRecorder& recorder = object.add_component<EventRecorder>();
};

}  // namespace zw::testing
