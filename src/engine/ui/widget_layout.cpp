/*
 * Signs layouts in and out of the roster and turns an Anchoring into a rectangle; the two builders
 * at the end only fill in the data that place_in() reads.
 */
#include "engine/ui/widget_layout.h"

#include "engine/ui/widget_roster.h"

namespace zw {

void WidgetLayout::on_create() { WidgetRoster::of(world()).sign_in(*this); }

void WidgetLayout::on_destroy() { WidgetRoster::of(world()).sign_out(*this); }

// With both anchors at (1, 0), pivot (1, 0), position (-20, 10) and size 100x40 in a 1280x720
// parent, the spans are 0, the pivot lands at (1260, 10) and the rectangle starts at (1160, 10).
ScreenRect Anchoring::place_in(const ScreenRect& parent) const {
    const float left = parent.x + parent.width * anchor_min.x;
    const float top = parent.y + parent.height * anchor_min.y;
    const float span_x = parent.width * (anchor_max.x - anchor_min.x);
    const float span_y = parent.height * (anchor_max.y - anchor_min.y);
    ScreenRect rect;
    rect.width = span_x + size.x;
    rect.height = span_y + size.y;
    // The pivot sits at the anchored span's own pivot point, moved by position.
    const float pivot_x = left + span_x * pivot.x + position.x;
    const float pivot_y = top + span_y * pivot.y + position.y;
    // Steps back from the pivot to the top left corner, using the final width and height, so those
    // must be set first.
    rect.x = pivot_x - rect.width * pivot.x;
    rect.y = pivot_y - rect.height * pivot.y;
    return rect;
}

Anchoring anchored_at(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    Anchoring layout;
    layout.anchor_min = anchor;
    layout.anchor_max = anchor;
    layout.pivot = pivot;
    layout.position = position;
    layout.size = size;
    return layout;
}

Anchoring filling(float margin) {
    Anchoring layout;
    layout.anchor_min = Vector2{0.0f, 0.0f};
    layout.anchor_max = Vector2{1.0f, 1.0f};
    // Negative because size is added to the span. The default centre pivot splits the loss evenly:
    // a margin of 10 in a width of 1280 gives x 10 and width 1260.
    layout.size = Vector2{-2.0f * margin, -2.0f * margin};
    return layout;
}

}  // namespace zw
