/*
 * Builds small object trees in a World, runs place_widgets over them on the 1280 by 720 reference
 * canvas and checks the flat list it returns. Entries are looked up by object name, or by index
 * where the drawing order matters. Rectangles are in canvas units, with y growing downwards, and
 * each is already resolved against its parents. The last test needs no world: it checks how a
 * window's size becomes a canvas and a scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "render/widget_placement.h"

namespace zw::render {
namespace {

// The world is declared before the screen because members are initialised in that order and the
// screen is created by the world.
class WidgetPlacementTest : public ::testing::Test {
protected:
    void SetUp() override { screen.add_component<Canvas>(); }

    // A widget on the screen's canvas unless `parent` says where.
    GameObject& widget(const char* name, Transform* parent = nullptr) {
        GameObject& object = world.create_object(name, parent != nullptr ? parent : &screen.transform());
        object.add_component<Button>();
        return object;
    }
    // Returns the first match in list order, so a second object of the same name is not reached.
    // The pointer leads into the given vector and lasts only as long as it does; null means no
    // such widget was placed.
    const PlacedWidget* find(const std::vector<PlacedWidget>& placed, const std::string& name) const {
        for (const PlacedWidget& p : placed) {
            if (p.object->name() == name) return &p;
        }
        return nullptr;
    }

    World world;
    GameObject& screen = world.create_object("Screen");
};

TEST_F(WidgetPlacementTest, LaidOutWidgetsSitWhereTheirLayoutSaysInsideTheirParent) {
    GameObject& panel = widget("Panel");
    panel.add_component<WidgetLayout>().anchoring = anchored_at({0, 0}, {0, 0}, {100, 50}, {400, 300});
    GameObject& inner = widget("Inner", &panel.transform());
    // Measured from the panel's far corner: the panel ends at (500, 350), the offset moves that to
    // (490, 340), and taking off the size of 80 by 40 leaves (410, 300).
    inner.add_component<WidgetLayout>().anchoring = anchored_at({1, 1}, {1, 1}, {-10, -10}, {80, 40});

    const auto placed = place_widgets(world, reference_canvas);

    ASSERT_NE(find(placed, "Inner"), nullptr);
    EXPECT_EQ(find(placed, "Panel")->rect, (ScreenRect{100, 50, 400, 300}));
    EXPECT_EQ(find(placed, "Inner")->rect, (ScreenRect{410, 300, 80, 40}));
}

TEST_F(WidgetPlacementTest, WidgetsWithoutLayoutStackInAColumnInTheMiddleOfTheirParent) {
    GameObject& group = world.create_object("Group", &screen.transform());
    widget("First", &group.transform());
    widget("Second", &group.transform());

    const auto placed = place_widgets(world, reference_canvas);

    const ScreenRect first = find(placed, "First")->rect;
    const ScreenRect second = find(placed, "Second")->rect;
    EXPECT_FLOAT_EQ(first.center().x, 640.0f);
    EXPECT_FLOAT_EQ(second.y - first.y, stacked_widget_size.y + stacked_widget_gap);
    // The column runs from the top of the first widget to the bottom of the second, so the mean of
    // those two edges is its middle, half the canvas height of 720.
    EXPECT_FLOAT_EQ((first.y + second.y + second.height) / 2.0f, 360.0f);
}

TEST_F(WidgetPlacementTest, WidgetsOfOnePanelInSeveralGroupsShareOneColumn) {
    GameObject& panel = world.create_object("Panel");
    panel.add_component<Canvas>().sort_order = 5;
    GameObject& top = world.create_object("Top group", &panel.transform());
    widget("Picture", &top.transform());
    GameObject& bottom = world.create_object("Bottom group", &panel.transform());
    widget("Prize", &bottom.transform());
    // Ok hangs directly on the panel, yet it takes the row after the two grouped widgets: the
    // column does not restart for each group.
    widget("Ok", &panel.transform());

    const auto placed = place_widgets(world, reference_canvas);

    const float step = stacked_widget_size.y + stacked_widget_gap;
    EXPECT_FLOAT_EQ(find(placed, "Prize")->rect.y - find(placed, "Picture")->rect.y, step);
    EXPECT_FLOAT_EQ(find(placed, "Ok")->rect.y - find(placed, "Prize")->rect.y, step);
}

TEST_F(WidgetPlacementTest, ACaptionWithoutLayoutFillsItsWidget) {
    GameObject& button = widget("Button");
    button.add_component<WidgetLayout>().anchoring = anchored_at({0, 0}, {0, 0}, {10, 10}, {200, 60});
    world.create_object("Caption", &button.transform()).add_component<Text>().text = "Go";

    const auto placed = place_widgets(world, reference_canvas);

    EXPECT_EQ(find(placed, "Caption")->rect, find(placed, "Button")->rect);
}

TEST_F(WidgetPlacementTest, HiddenWidgetsAreLeftOutAndCanvasesDrawInSortOrder) {
    // Front is created before Back but has the higher sort order, so creation order alone would
    // give the list the wrong way round. Lower orders come first, and later entries draw over
    // earlier ones.
    GameObject& front = world.create_object("Front");
    front.add_component<Canvas>().sort_order = 10;
    widget("On top", &front.transform());
    GameObject& back = world.create_object("Back");
    back.add_component<Canvas>().sort_order = 0;
    widget("Below", &back.transform());
    GameObject& off = world.create_object("Off");
    off.add_component<Canvas>().set_enabled(false);
    widget("Unseen", &off.transform());
    widget("Switched off").set_active(false);
    screen.set_active(false);

    const auto placed = place_widgets(world, reference_canvas);

    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].object->name(), "Below");
    EXPECT_EQ(placed[1].object->name(), "On top");
}

// The pass walks the trees below canvases: a widget on no canvas is not a
// widget a player sees, and the thousands of other objects of a round are
// never visited.
TEST_F(WidgetPlacementTest, OnlyWidgetsBelowACanvasShowAndTheyComeAndGoWithTheirObjects) {
    GameObject& stray = world.create_object("Stray");
    stray.add_component<Button>();
    widget("Kept");
    GameObject& gone = widget("Gone");
    GameObject& panel = world.create_object("Panel", &screen.transform());
    panel.add_component<WidgetLayout>().anchoring = anchored_at({0, 0}, {0, 0}, {10, 10}, {300, 200});
    widget("Inside", &panel.transform());
    world.destroy(gone);
    world.run_frame(1.0f / 60.0f);
    GameObject& copy = world.instantiate(panel, {}, {}, &screen.transform());
    copy.set_name("Copy");

    const auto placed = place_widgets(world, reference_canvas);

    EXPECT_EQ(find(placed, "Stray"), nullptr);
    EXPECT_EQ(find(placed, "Gone"), nullptr);
    ASSERT_NE(find(placed, "Kept"), nullptr);
    ASSERT_NE(find(placed, "Copy"), nullptr);
    EXPECT_TRUE(find(placed, "Copy")->backing);
    int inside = 0;
    // Counted by hand, because find stops at the first match and could not tell one Inside from
    // two.
    for (const PlacedWidget& p : placed) inside += p.object->name() == "Inside" ? 1 : 0;
    EXPECT_EQ(inside, 2) << "the copy's widget signs in as the original's did";
    // The stray does count as a widget, so its absence from the list comes from having no canvas
    // above it.
    EXPECT_TRUE(is_widget(stray));
}

// A canvas below a group takes the group's layout; a canvas inside another
// is drawn with the outer one's tree, once.
TEST_F(WidgetPlacementTest, ACanvasBelowAGroupIsPlacedByTheGroupAndANestedOneOnce) {
    GameObject& group = world.create_object("Group");
    group.add_component<WidgetLayout>().anchoring = anchored_at({0, 0}, {0, 0}, {100, 100}, {400, 300});
    GameObject& content = world.create_object("Content", &group.transform());
    content.add_component<Canvas>().sort_order = 3;
    GameObject& inner = world.create_object("Inner", &content.transform());
    inner.add_component<Canvas>().sort_order = 4;
    GameObject& button = widget("Button", &inner.transform());
    // Neither canvas object has a layout of its own, so the group's corner (100, 100) carries
    // through and the offset (10, 10) lands at (110, 110).
    button.add_component<WidgetLayout>().anchoring = anchored_at({0, 0}, {0, 0}, {10, 10}, {50, 50});

    const auto placed = place_widgets(world, reference_canvas);

    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].rect, (ScreenRect{110, 110, 50, 50}));
    EXPECT_EQ(placed[0].sort_order, 4);
}

TEST(CanvasForWindow, KeepsTheShortSideAtItsReferenceLength) {
    EXPECT_EQ(canvas_for_window(1280, 720), reference_canvas);
    EXPECT_EQ(canvas_for_window(640, 360), reference_canvas);
    // The height already has its reference 720, so the spare width widens the canvas. At 1280 by
    // 1024 the width is the side that fits, and the height grows instead.
    const ScreenRect wide = canvas_for_window(1920, 720);
    EXPECT_FLOAT_EQ(wide.width, 1920.0f);
    EXPECT_FLOAT_EQ(wide.height, 720.0f);
    const ScreenRect tall = canvas_for_window(1280, 1024);
    EXPECT_FLOAT_EQ(tall.width, 1280.0f);
    EXPECT_FLOAT_EQ(tall.height, 1024.0f);
    EXPECT_FLOAT_EQ(reference_to_window_scale(640, 360), 0.5f);
}

}  // namespace
}  // namespace zw::render
