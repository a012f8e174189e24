/*
 * Checks that a widget counts as shown only while it is enabled, its object is active, and each
 * canvas above it is enabled.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

// A root canvas, a nested canvas under it, and a text under the nested one.
class CanvasShown : public ::testing::Test {
protected:
    World world;
    // Members are built in the order they are declared, so a parent must stand above the objects
    // that use its transform.
    GameObject& root = world.create_object("root");
    Canvas& root_canvas = root.add_component<Canvas>();
    GameObject& group = world.create_object("group", &root.transform());
    Canvas& group_canvas = group.add_component<Canvas>();
    GameObject& label = world.create_object("label", &group.transform());
    Text& text = label.add_component<Text>();
};

TEST_F(CanvasShown, WidgetUnderEnabledCanvasesIsShown) { EXPECT_TRUE(is_shown(text)); }

TEST_F(CanvasShown, AnyCanvasAboveSwitchedOffHidesIt) {
    root_canvas.set_enabled(false);
    EXPECT_FALSE(is_shown(text));

    // The root is switched back on so that only the nested canvas can hide the text.
    root_canvas.set_enabled(true);
    group_canvas.set_enabled(false);
    EXPECT_FALSE(is_shown(text));
}

TEST_F(CanvasShown, ADisabledWidgetIsNotShown) {
    text.set_enabled(false);
    EXPECT_FALSE(is_shown(text));
}

// Having no canvas above does not hide a widget; its object's active state still does.
TEST(CanvasShownWithoutCanvas, WidgetOutsideAnyCanvasIsShownWhileActive) {
    World world;
    GameObject& object = world.create_object("loose");
    Text& text = object.add_component<Text>();
    EXPECT_TRUE(is_shown(text));

    object.set_active(false);
    EXPECT_FALSE(is_shown(text));
}

}  // namespace
}  // namespace zw
