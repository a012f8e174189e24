/*
 * Paints the aiming mark on the overlay: a ring, a centre dot and four ticks around one point, all
 * in red over a zombie and near-white elsewhere. Later calls paint over earlier ones, so the wide
 * dark ring must come first.
 */
#include "render/crosshair.h"

namespace zw::render {
namespace {

constexpr float ring_radius = 14.0f;
constexpr float tick_length = 8.0f;
constexpr float tick_width = 3.0f;
constexpr Color over_world{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Color over_zombie{0.95f, 0.12f, 0.10f, 1.0f};
constexpr Color shadow{0.0f, 0.0f, 0.0f, 0.55f};

}  // namespace

void paint_crosshair(OverlayCanvas& canvas, Vector2 at, bool on_zombie) {
    const Color colour = on_zombie ? over_zombie : over_world;
    // A dark edge keeps it readable over light ground and sky alike.
    canvas.ring(at, ring_radius, shadow, 5.0f);
    canvas.ring(at, ring_radius, colour, 2.5f);
    canvas.disc(at, 2.5f, colour);
    // Leaves a gap of 2 outside the ring's radius, so each tick runs from 16 to 24 from the
    // centre.
    const float from = ring_radius + 2.0f;
    const float half = tick_width / 2.0f;
    canvas.fill(ScreenRect{at.x - half, at.y - from - tick_length, tick_width, tick_length}, colour);
    canvas.fill(ScreenRect{at.x - half, at.y + from, tick_width, tick_length}, colour);
    canvas.fill(ScreenRect{at.x - from - tick_length, at.y - half, tick_length, tick_width}, colour);
    canvas.fill(ScreenRect{at.x + from, at.y - half, tick_length, tick_width}, colour);
}

}  // namespace zw::render
