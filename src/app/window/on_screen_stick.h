#pragma once
// One of the two on-screen joysticks of the touch-input layer: a finger or
// the mouse presses inside its ring and drags; the deflection is the drag
// from the centre over the ring's radius, at most 1, with +y up.
#include <optional>

#include "engine/math/vector2.h"
#include "engine/ui/widget_layout.h"
#include "render/overlay_canvas.h"
#include "render/widget_pointer.h"

namespace zw::app {

enum class StickSide { Left, Right };

class OnScreenStick {
public:
    static constexpr float radius = 110.0f;            // reference pixels
    static constexpr Vector2 inset_from_corner{200.0f, 180.0f};

    explicit OnScreenStick(StickSide side) : side_(side) {}

    // Where it sits on a canvas: near its bottom corner.
    Vector2 centre_on(const ScreenRect& canvas) const;
    bool press(const ScreenRect& canvas, render::PointerId pointer, Vector2 at);
    bool move(render::PointerId pointer, Vector2 at);
    bool release(render::PointerId pointer);
    void let_go() { held_by_.reset(); deflection_ = Vector2{}; }

    bool touched() const { return held_by_.has_value(); }
    Vector2 deflection() const { return deflection_; }

    void paint(render::OverlayCanvas& canvas, const ScreenRect& area) const;

private:
    StickSide side_;
    std::optional<render::PointerId> held_by_;
    Vector2 centre_;
    Vector2 deflection_;
};

}  // namespace zw::app
