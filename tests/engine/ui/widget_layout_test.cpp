/*
 * Checks the arithmetic that places a rectangle in its parent, and which edges belong to a
 * rectangle. Placement runs as a table of hand-worked cases, each compared as a whole rectangle.
 */
#include <gtest/gtest.h>

#include "engine/ui/widget_layout.h"

namespace zw {
namespace {

struct PlacementCase {
    const char* what;
    Anchoring layout;
    ScreenRect parent;
    ScreenRect expected;
};

class AnchoringPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(AnchoringPlacement, PlacesTheRectangleInItsParent) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(c.layout.place_in(c.parent), c.expected) << c.what;
}

// A rectangle's corner is the anchor point plus the position, less the pivot's share of the size.
// Centred on a 1280 by 720 canvas that gives x = 640 - 0.5 * 200 = 540 and y = 360 - 50 = 310.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchoringPlacement,
    ::testing::Values(
        PlacementCase{"centred", anchored_at({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}), reference_canvas,
                      ScreenRect{540, 310, 200, 100}},
        PlacementCase{"top left corner, pivot at its own top left",
                      anchored_at({0, 0}, {0, 0}, {20, 10}, {300, 40}), reference_canvas, ScreenRect{20, 10, 300, 40}},
        PlacementCase{"bottom right corner keeps its inset in a wider parent",
                      anchored_at({1, 1}, {1, 1}, {-20, -30}, {200, 160}), ScreenRect{0, 0, 1600, 720},
                      ScreenRect{1380, 530, 200, 160}},
        PlacementCase{"inside a parent that is not at the origin",
                      anchored_at({0, 0}, {0, 0}, {10, 10}, {50, 20}), ScreenRect{100, 200, 400, 300},
                      ScreenRect{110, 210, 50, 20}},
        PlacementCase{"filling, less its margin", filling(10.0f), ScreenRect{0, 0, 1280, 720},
                      ScreenRect{10, 10, 1260, 700}},
        PlacementCase{"stretched across the top", [] {
                          Anchoring l;
                          l.anchor_min = {0, 0};
                          l.anchor_max = {1, 0};
                          l.pivot = {0.5f, 0};
                          // The anchors lie 1280 apart in x, so the width is added to that span:
                          // 1280 - 40 = 1240. In y they coincide, and 60 is the whole height. With
                          // the pivot at x = 640, the left edge is 640 - 620 = 20.
                          l.size = {-40, 60};
                          l.position = {0, 8};
                          return l;
                      }(),
                      reference_canvas, ScreenRect{20, 8, 1240, 60}}));

TEST(ScreenRect, ContainsItsTopLeftButNotItsFarEdges) {
    const ScreenRect rect{10, 20, 100, 50};
    EXPECT_TRUE(rect.contains({10, 20}));
    EXPECT_TRUE(rect.contains({109.9f, 69.9f}));
    // The right edge is 10 + 100 = 110 and is already outside.
    EXPECT_FALSE(rect.contains({110, 40}));
    EXPECT_FALSE(rect.contains({50, 70}));
    EXPECT_FALSE(rect.contains({9.9f, 40}));
}

}  // namespace
}  // namespace zw
