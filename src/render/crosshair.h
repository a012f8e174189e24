#pragma once
// The crosshair where the gun's shot would meet something: a ring with a
// dot and four ticks, white over the world and red over a zombie.
#include "engine/math/vector2.h"
#include "render/overlay_canvas.h"

namespace zw::render {

void paint_crosshair(OverlayCanvas& canvas, Vector2 at, bool on_zombie);

}  // namespace zw::render
