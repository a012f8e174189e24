// Animators keep a few parameters and layers inside themselves and more on
// the heap; both sides of that line, and the line itself, behave alike.
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animation_test_world.h"
#include "engine/scene/game_object.h"

namespace zw::testing {
namespace {

// Integer parameters P0.. with defaults 0, 1, ...; each layer goes from A to
// B once its own parameter reaches 100.
std::string controller_with(int parameters, int layers) {
    // The JSON is built by hand, so a comma goes before each element but the first; a trailing
    // comma would not parse.
    std::string json = R"({"parameters": [)";
    for (int p = 0; p < parameters; ++p) {
        if (p > 0) json += ", ";
        json += R"({"name": "P)" + std::to_string(p) + R"(", "type": "int", "default": )" + std::to_string(p) + "}";
    }
    json += R"(], "layers": [)";
    for (int l = 0; l < layers; ++l) {
        if (l > 0) json += ", ";
        // Layer l tests parameter P<l>, so there must be at least as many parameters as layers.
        // The defaults here stay below 13, far from 99, so a layer moves only when the test sets
        // its parameter.
        json += R"({"name": "L)" + std::to_string(l) + R"(", "states": [{"name": "A", "length": 1.0, "loop": true,
            "transitions": [{"to": "B", "conditions": [{"parameter": "P)" + std::to_string(l) + R"(", "greater": 99}]}]},
            {"name": "B", "length": 1.0, "loop": true}]})";
    }
    return json + "]}";
}

std::string name_of(int p) { return "P" + std::to_string(p); }

class AnimatorSizes : public AnimationTest {};

TEST_F(AnimatorSizes, EveryParameterAndLayerKeepsItsOwnValueWhateverTheirNumber) {
    for (int parameters : {5, 6, 7, 13}) {
        for (int layers : {1, 2, 3, 8}) {
            // More layers than parameters would make a condition name a parameter that does not
            // exist. The 8-layer case therefore runs with 13 parameters alone.
            if (layers > parameters) continue;
            SCOPED_TRACE(std::to_string(parameters) + " parameters, " + std::to_string(layers) + " layers");
            GameObject& holder = world.create_object("holder");
            Animator& animator = holder.add_component<Animator>(controller_from(controller_with(parameters, layers)));
            ASSERT_EQ(animator.layer_count(), layers);
            for (int p = 0; p < parameters; ++p) EXPECT_EQ(animator.get_integer(name_of(p)), p);

            const int last = layers - 1;
            animator.set_integer(name_of(last), 100);
            // In the combinations that run, this index lies past the last layer: with 5 parameters
            // and 3 layers, P2 becomes 100 and P4 becomes 505. No layer tests it, so it checks
            // storage and moves nothing.
            animator.set_integer(name_of(parameters - 1), 500 + parameters);
            animator.set_layer_weight(last, 0.25f);
            world.run_frame(frame);
            for (int l = 0; l < layers; ++l) EXPECT_EQ(animator.current_state(l), l == last ? "B" : "A") << l;
            EXPECT_EQ(animator.get_layer_weight(last), 0.25f);
            EXPECT_EQ(animator.get_integer(name_of(parameters - 1)), 500 + parameters);

            GameObject& copy = world.instantiate(holder);
            Animator& copied = *copy.get_component<Animator>();
            EXPECT_EQ(copied.get_integer(name_of(parameters - 1)), 500 + parameters) << "a clone starts from our values";
            copied.set_integer(name_of(0), -7);
            // With a single layer, last is 0 and P0 was set to 100 above; otherwise P0 still has
            // its default 0.
            EXPECT_EQ(animator.get_integer(name_of(0)), last == 0 ? 100 : 0) << "and keeps its own";

            animator.reset();
            for (int p = 0; p < parameters; ++p) EXPECT_EQ(animator.get_integer(name_of(p)), p) << "after reset";
            EXPECT_EQ(animator.current_state(last), "A");
            EXPECT_EQ(animator.get_layer_weight(last), 1.0f);
            // Resetting the original must not reach the clone.
            EXPECT_EQ(copied.get_integer(name_of(0)), -7);
            // All combinations share one world, so both objects go before the next pair is made.
            world.destroy(holder);
            world.destroy(copy);
            world.run_frame(frame);
        }
    }
}

}  // namespace
}  // namespace zw::testing
