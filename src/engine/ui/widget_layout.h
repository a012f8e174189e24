#pragma once
// Where a widget sits on screen, as data: a rectangle in a reference canvas
// of 1280x720 (landscape, y down), placed inside its parent's rectangle by
// anchors and a pivot. With both anchors at one point the widget keeps its
// size and sits `position` away from that point; anchors apart stretch it
// with the parent, `size` then being what it adds to the anchored span. The
// window scales the reference canvas to its own size and hit-tests presses
// against these rectangles, so a test can read a layout without a window.
#include "engine/math/vector2.h"
#include "engine/scene/component.h"

namespace zw {

inline constexpr Vector2 reference_canvas_size{1280.0f, 720.0f};

struct ScreenRect {
    float x = 0.0f;  // left
    float y = 0.0f;  // top
    float width = 0.0f;
    float height = 0.0f;

    bool contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    bool operator==(const ScreenRect&) const = default;
};

inline constexpr ScreenRect reference_canvas{0.0f, 0.0f, reference_canvas_size.x, reference_canvas_size.y};

struct Anchoring {
    Vector2 anchor_min{0.5f, 0.5f};  // shares of the parent's rectangle, (0, 0) its top left
    Vector2 anchor_max{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};  // the point of the widget that `position` places
    Vector2 position;           // reference pixels from the anchored point
    Vector2 size{100.0f, 40.0f};

    ScreenRect place_in(const ScreenRect& parent) const;
};

class WidgetLayout : public Cloneable<WidgetLayout> {
public:
    Anchoring anchoring;

    ScreenRect place_in(const ScreenRect& parent) const { return anchoring.place_in(parent); }

    // Signed in with the widget roster, where the widget pass reads it.
    void on_create() override;
    void on_destroy() override;
};

// A widget anchored at one point of its parent, with a fixed size.
Anchoring anchored_at(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);
// A widget that fills its parent, less a margin on every side.
Anchoring filling(float margin = 0.0f);

}  // namespace zw
