#pragma once
// The game's blood overlay as the window shows it: each group of the
// camera's blood effects that is playing reddens its side or corner of the
// picture, strongest as the effect starts and gone as its drops die. It
// reads the world and changes nothing in it.
#include <array>

#include "engine/ui/widget_layout.h"
#include "render/overlay_canvas.h"

namespace zw {
class CameraBlood;
class World;
}  // namespace zw

namespace zw::app {

// How strongly each side bleeds, from 0 to 1, in the order top, bottom,
// right, left, left top, left bottom, right top, right bottom.
using BloodStrengths = std::array<float, 8>;

BloodStrengths blood_strengths(const CameraBlood& blood);

void paint_blood_edges(const World& world, render::OverlayCanvas& canvas, const ScreenRect& area);

}  // namespace zw::app
