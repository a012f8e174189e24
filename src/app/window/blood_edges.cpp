/*
 * Paints red over the picture's edges and corners while the player's blood effects last. Each of
 * eight particle groups gives one strength from 0 to 1, which sets the opacity of one gradient.
 */
#include "app/window/blood_edges.h"

#include <algorithm>

#include "engine/effects/particle_system.h"
#include "engine/scene/world.h"
#include "player/camera_blood.h"

namespace zw::app {
namespace {

// Of the picture's height, how far in an edge's red reaches.
constexpr float edge_depth = 0.2f;
// Of the picture's width and height, how far a corner's red reaches along each.
constexpr float corner_share = 0.32f;
constexpr float strongest_alpha = 0.6f;

// The freshest drop decides: one aged 0.5 with a lifetime of 2 gives 0.75. A group without live
// drops gives 0, and a lifetime of zero is skipped to avoid dividing by it.
float strength_of(const CameraBlood::Massiv& group) {
    float strongest = 0.0f;
    for (const Ref<ParticleSystem>& effect : group) {
        if (!effect) continue;
        for (const Particle& drop : effect->particles()) {
            if (drop.lifetime > 0.0f) strongest = std::max(strongest, 1.0f - drop.age / drop.lifetime);
        }
    }
    return std::clamp(strongest, 0.0f, 1.0f);
}

}  // namespace

// paint_blood_edges picks these by number, so the order here and the indexes there must change
// together.
BloodStrengths blood_strengths(const CameraBlood& blood) {
    return {strength_of(blood.top_blood),      strength_of(blood.bottom_blood),      strength_of(blood.right_blood),
            strength_of(blood.left_blood),     strength_of(blood.left_top_blood),    strength_of(blood.left_bottom_blood),
            strength_of(blood.right_top_blood), strength_of(blood.right_bottom_blood)};
}

void paint_blood_edges(const World& world, render::OverlayCanvas& canvas, const ScreenRect& area) {
    const CameraBlood* blood = world.find_object_of_type<CameraBlood>();
    if (blood == nullptr) return;
    const BloodStrengths strength = blood_strengths(*blood);
    const auto red = [](float s) { return Color{0.75f, 0.02f, 0.02f, strongest_alpha * s}; };
    // The same red at zero opacity, so a fade loses strength without shifting towards another
    // colour.
    const Color clear{0.75f, 0.02f, 0.02f, 0.0f};
    // Side bands use the height too, so all four are equally thick: 216 on a 1920 by 1080 picture.
    const float depth = area.height * edge_depth;
    const float right = area.x + area.width;
    const float bottom = area.y + area.height;
    using Corners = render::CornerColours;
    // Top, bottom, right, left: a band fading inward.
    if (strength[0] > 0.0f) canvas.fill_corners({area.x, area.y, area.width, depth}, Corners::vertical(red(strength[0]), clear));
    if (strength[1] > 0.0f) canvas.fill_corners({area.x, bottom - depth, area.width, depth}, Corners::vertical(clear, red(strength[1])));
    if (strength[2] > 0.0f) canvas.fill_corners({right - depth, area.y, depth, area.height}, Corners::horizontal(clear, red(strength[2])));
    if (strength[3] > 0.0f) canvas.fill_corners({area.x, area.y, depth, area.height}, Corners::horizontal(red(strength[3]), clear));
    // The corners: red at the corner itself only.
    const float w = area.width * corner_share;
    const float h = area.height * corner_share;
    // The four colours run clockwise from the top left, which puts the red one at the picture's
    // own corner each time.
    if (strength[4] > 0.0f) canvas.fill_corners({area.x, area.y, w, h}, {red(strength[4]), clear, clear, clear});
    if (strength[5] > 0.0f) canvas.fill_corners({area.x, bottom - h, w, h}, {clear, clear, clear, red(strength[5])});
    if (strength[6] > 0.0f) canvas.fill_corners({right - w, area.y, w, h}, {clear, red(strength[6]), clear, clear});
    if (strength[7] > 0.0f) canvas.fill_corners({right - w, bottom - h, w, h}, {clear, clear, red(strength[7]), clear});
}

}  // namespace zw::app
