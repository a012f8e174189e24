#pragma once
// A dotted ring on the ground round the player's feet. Seen from high
// above, the player is a small figure, and in a wall's shadow or a crowd a
// dark one: the ring finds it at a glance. Each dot is a point of the ring
// in the world, so the ring lies on the ground as the picture shows it.
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/widget_layout.h"
#include "render/eye_view.h"
#include "render/overlay_canvas.h"

namespace zw::app {

inline constexpr float player_ring_radius = 0.7f;  // metres: just outside a figure's shoulders
inline constexpr int player_ring_dots = 24;

// Where on `area` each dot of the ring round `feet` falls; a dot behind
// the eye is left out.
std::vector<Vector2> player_ring_dots_on(const ScreenRect& area, const render::EyeView& eye, Vector3 feet);

void paint_player_ring(render::OverlayCanvas& canvas, const ScreenRect& area, const render::EyeView& eye,
                       Vector3 feet);

}  // namespace zw::app
