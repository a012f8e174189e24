#include "app/window/player_ring.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace zw::app {
namespace {

// Light with a dark edge, as the crosshair: readable on sunlit ground and in shadow.
const Color dot_colour{0.95f, 0.95f, 0.85f, 0.7f};
const Color dot_edge{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float dot_radius = 2.2f;
// Just above the ground, so that the ground's own bumps do not hide it.
constexpr float above_ground = 0.03f;

}  // namespace

std::vector<Vector2> player_ring_dots_on(const ScreenRect& area, const render::EyeView& eye, Vector3 feet) {
    std::vector<Vector2> dots;
    for (int i = 0; i < player_ring_dots; ++i) {
        const float angle = 2.0f * pi * static_cast<float>(i) / static_cast<float>(player_ring_dots);
        const Vector3 point = feet + Vector3{std::cos(angle) * player_ring_radius, above_ground,
                                             std::sin(angle) * player_ring_radius};
        if (const std::optional<Vector2> share = render::screen_share_of(eye, point)) {
            dots.push_back(Vector2{area.x + share->x * area.width, area.y + share->y * area.height});
        }
    }
    return dots;
}

void paint_player_ring(render::OverlayCanvas& canvas, const ScreenRect& area, const render::EyeView& eye,
                       Vector3 feet) {
    for (const Vector2 dot : player_ring_dots_on(area, eye, feet)) {
        canvas.disc(dot, dot_radius + 1.2f, dot_edge);
        canvas.disc(dot, dot_radius, dot_colour);
    }
}

}  // namespace zw::app
