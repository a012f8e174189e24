/*
 * Turns one pointer's drag into a stick deflection: a press claims the stick and fixes its centre,
 * moves by that same pointer update the deflection, and letting go zeroes it for the next press.
 */
#include "app/window/on_screen_stick.h"

namespace zw::app {
namespace {

// A press a little outside the ring still catches the stick; fingers are wide.
constexpr float catch_share = 1.25f;

}  // namespace

Vector2 OnScreenStick::centre_on(const ScreenRect& canvas) const {
    const float y = canvas.y + canvas.height - inset_from_corner.y;
    if (side_ == StickSide::Left) return Vector2{canvas.x + inset_from_corner.x, y};
    return Vector2{canvas.x + canvas.width - inset_from_corner.x, y};
}

bool OnScreenStick::press(const ScreenRect& canvas, render::PointerId pointer, Vector2 at) {
    if (held_by_) return false;
    const Vector2 centre = centre_on(canvas);
    // The catch reaches 110 * 1.25 = 137.5 pixels from the centre, so a press there already gives
    // full deflection.
    if ((at - centre).magnitude() > radius * catch_share) return false;
    held_by_ = pointer;
    centre_ = centre;
    move(pointer, at);
    return true;
}

bool OnScreenStick::move(render::PointerId pointer, Vector2 at) {
    // An unheld stick has an empty held_by_, which equals no pointer, so stray moves are refused
    // too.
    if (held_by_ != pointer) return false;
    Vector2 drag = (at - centre_) / radius;
    const float length = drag.magnitude();
    if (length > 1.0f) drag = drag / length;
    // Canvas y grows downwards, so it is flipped: 55 pixels right and 55 up of the centre gives
    // (0.5, 0.5). paint() flips it back.
    deflection_ = Vector2{drag.x, -drag.y};
    return true;
}

bool OnScreenStick::release(render::PointerId pointer) {
    if (held_by_ != pointer) return false;
    let_go();
    return true;
}

void OnScreenStick::paint(render::OverlayCanvas& canvas, const ScreenRect& area) const {
    const Vector2 centre = centre_on(area);
    canvas.disc(centre, radius, Color{0.0f, 0.0f, 0.0f, 0.22f});
    canvas.ring(centre, radius, Color{1.0f, 1.0f, 1.0f, touched() ? 0.8f : 0.45f});
    const Vector2 knob{centre.x + deflection_.x * radius, centre.y - deflection_.y * radius};
    canvas.disc(knob, radius * 0.38f, Color{1.0f, 1.0f, 1.0f, touched() ? 0.75f : 0.4f});
}

}  // namespace zw::app
