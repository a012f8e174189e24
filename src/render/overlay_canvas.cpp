/*
 * Turns shapes and text given in reference pixels into Dear ImGui draw list commands. Positions,
 * sizes, roundings and line widths are all multiplied by scale_ here, so callers never deal in
 * window pixels. Commands land in the list in call order, so later calls cover earlier ones.
 */
#include "render/overlay_canvas.h"

#include <algorithm>
#include <imgui.h>

namespace zw::render {
namespace {

ImU32 packed(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

}  // namespace

void OverlayCanvas::fill(const ScreenRect& rect, Color color, float rounding) {
    list_.AddRectFilled(ImVec2(rect.x * scale_, rect.y * scale_),
                        ImVec2((rect.x + rect.width) * scale_, (rect.y + rect.height) * scale_), packed(color),
                        rounding * scale_);
}

void OverlayCanvas::outline(const ScreenRect& rect, Color color, float rounding, float thickness) {
    list_.AddRect(ImVec2(rect.x * scale_, rect.y * scale_),
                  ImVec2((rect.x + rect.width) * scale_, (rect.y + rect.height) * scale_), packed(color),
                  rounding * scale_, 0, thickness * scale_);
}

void OverlayCanvas::disc(Vector2 centre, float radius, Color color) {
    // The 32 is the number of straight segments round the circle.
    list_.AddCircleFilled(ImVec2(centre.x * scale_, centre.y * scale_), radius * scale_, packed(color), 32);
}

void OverlayCanvas::ring(Vector2 centre, float radius, Color color, float thickness) {
    list_.AddCircle(ImVec2(centre.x * scale_, centre.y * scale_), radius * scale_, packed(color), 32,
                    thickness * scale_);
}

void OverlayCanvas::text(const ScreenRect& rect, std::string_view text, Color color, TextAlign align, float largest) {
    // Without a font there is nothing to measure with, so text is skipped.
    if (text.empty() || font_ == nullptr) return;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // A rectangle 40 high with largest at 30 gives 24.8 reference pixels, or 49.6 window pixels at
    // scale 2.
    float size = std::min(rect.height * 0.62f, largest) * scale_;
    ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
    // The 6% held back leaves the 3% margin that left-aligned text starts after.
    const float room = rect.width * scale_ * 0.94f;
    if (extent.x > room && extent.x > 0.0f) {
        // Text 200 wide with room for 150 is drawn at three quarters of the size. It is measured
        // again because the centring below needs the new extent.
        size *= room / extent.x;
        extent = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
    }
    const float left = align == TextAlign::Centre ? (rect.x + rect.width / 2.0f) * scale_ - extent.x / 2.0f
                                                  : rect.x * scale_ + rect.width * scale_ * 0.03f;
    const float top = (rect.y + rect.height / 2.0f) * scale_ - extent.y / 2.0f;
    // A dark shadow keeps text readable over the arena.
    list_.AddText(font_, size, ImVec2(left + 1.5f, top + 1.5f), packed(Color{0.0f, 0.0f, 0.0f, color.a * 0.7f}),
                  begin, end);
    // Drawn after the shadow so that it lies on top of it.
    list_.AddText(font_, size, ImVec2(left, top), packed(color), begin, end);
}

}  // namespace zw::render
