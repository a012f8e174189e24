/*
 * Turns shapes, textures and words given in reference pixels into Dear ImGui draw commands in
 * window pixels. Positions and sizes are multiplied by the canvas's scale on the way, so callers
 * never handle window pixels themselves. Commands are added to a draw list the canvas merely
 * refers to, so later calls paint over earlier ones and the list must outlive the canvas. Text
 * takes the longest path: it picks a face, fits the size to the rectangle, then draws a shadow
 * under the icon and the words.
 */
#include "render/overlay_canvas.h"

#include <algorithm>
#include <cstdint>
#include <imgui.h>
#include <string>

#include "render/icon_glyphs.h"

namespace zw::render {
namespace {

ImU32 packed(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

constexpr float icon_gap_share = 0.35f;  // of the words' height, between icon and words

}  // namespace

void OverlayCanvas::fill(const ScreenRect& rect, Color color, float rounding) {
    list_.AddRectFilled(ImVec2(rect.x * scale_, rect.y * scale_),
                        ImVec2((rect.x + rect.width) * scale_, (rect.y + rect.height) * scale_), packed(color),
                        rounding * scale_);
}

void OverlayCanvas::fill_shaded(const ScreenRect& rect, Color top, Color bottom) {
    fill_corners(rect, CornerColours::vertical(top, bottom));
}

// ImGui takes the corners clockwise from the top left, the same order in which CornerColours
// declares them.
void OverlayCanvas::fill_corners(const ScreenRect& rect, const CornerColours& colours) {
    list_.AddRectFilledMultiColor(ImVec2(rect.x * scale_, rect.y * scale_),
                                  ImVec2((rect.x + rect.width) * scale_, (rect.y + rect.height) * scale_),
                                  packed(colours.top_left), packed(colours.top_right), packed(colours.bottom_right),
                                  packed(colours.bottom_left));
}

void OverlayCanvas::outline(const ScreenRect& rect, Color color, float rounding, float thickness) {
    list_.AddRect(ImVec2(rect.x * scale_, rect.y * scale_),
                  ImVec2((rect.x + rect.width) * scale_, (rect.y + rect.height) * scale_), packed(color),
                  rounding * scale_, 0, thickness * scale_);
}

void OverlayCanvas::disc(Vector2 centre, float radius, Color color) {
    list_.AddCircleFilled(ImVec2(centre.x * scale_, centre.y * scale_), radius * scale_, packed(color), 32);
}

void OverlayCanvas::image(const ScreenRect& rect, unsigned texture) {
    // Widened to pointer size first, as the texture name is a plain unsigned integer and
    // ImTextureID is treated as a pointer here.
    const auto id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
    list_.AddImage(id, ImVec2(rect.x * scale_, rect.y * scale_),
                   ImVec2((rect.x + rect.width) * scale_, (rect.y + rect.height) * scale_), ImVec2(0.0f, 1.0f),
                   ImVec2(1.0f, 0.0f));
}

void OverlayCanvas::ring(Vector2 centre, float radius, Color color, float thickness) {
    list_.AddCircle(ImVec2(centre.x * scale_, centre.y * scale_), radius * scale_, packed(color), 32,
                    thickness * scale_);
}

void OverlayCanvas::text(const ScreenRect& rect, std::string_view text, Color color, TextAlign align, float largest) {
    TextStyle style;
    style.align = align;
    style.largest = largest;
    // `this->` is needed because the parameter `text` hides the member functions of that name.
    this->text(rect, text, color, style);
}

void OverlayCanvas::text(const ScreenRect& rect, std::string_view text, Color color, const TextStyle& style) {
    ImFont* font = style.title ? fonts_.title : fonts_.body;
    const std::string icon = icon_utf8(style.icon);
    // A null font means no face has been set, and measuring with it would crash.
    if ((text.empty() && icon.empty()) || font == nullptr) return;
    // The limit applies in reference pixels, before scaling: a height of 40 with `largest` 30 at
    // scale 2 gives min(24.8, 30) * 2 = 49.6.
    float size = std::min(rect.height * 0.62f, style.largest) * scale_;
    // Captures `size` by reference, so measurements made after the shrinking below use the new
    // size.
    auto measure = [&](std::string_view s) {
        return s.empty() ? ImVec2(0, 0) : font->CalcTextSizeA(size, FLT_MAX, 0.0f, s.data(), s.data() + s.size());
    };
    auto total_width = [&] {
        const float gap = !icon.empty() && !text.empty() ? size * icon_gap_share : 0.0f;
        return measure(icon).x + gap + measure(text).x;
    };
    const float room = rect.width * scale_ * 0.94f;
    // Letters, icon and gap all grow with the size, so one multiplication is enough: 200 wide in a
    // room of 150 brings the size to three quarters. The width is then measured again for the
    // alignment.
    if (const float wide = total_width(); wide > room && wide > 0.0f) size *= room / wide;
    const float width = total_width();
    // The 3% margin here and the 97% edge for right alignment match the 94% of the width allowed
    // as room.
    float left = rect.x * scale_ + rect.width * scale_ * 0.03f;
    if (style.align == TextAlign::Centre) left = (rect.x + rect.width / 2.0f) * scale_ - width / 2.0f;
    if (style.align == TextAlign::Right) left = (rect.x + rect.width * 0.97f) * scale_ - width;
    const float top = (rect.y + rect.height / 2.0f) * scale_ - size / 2.0f;
    // A dark shadow keeps words readable over the arena.
    const ImU32 shadow = packed(Color{0.0f, 0.0f, 0.0f, color.a * 0.7f});
    // At least one window pixel, or the shadow would vanish behind small words.
    const float drop = std::max(1.0f, size * 0.05f);
    if (!icon.empty()) {
        list_.AddText(font, size, ImVec2(left + drop, top + drop), shadow, icon.data(), icon.data() + icon.size());
        // The icon keeps its own colour and opacity, while its shadow follows the opacity of
        // `color`. A caller fading the words out has to fade `icon_colour` too.
        list_.AddText(font, size, ImVec2(left, top), packed(style.icon_colour), icon.data(), icon.data() + icon.size());
        // Moves past the icon by the same gap that total_width() counted, so the words end where
        // the alignment expects.
        left += measure(icon).x + (text.empty() ? 0.0f : size * icon_gap_share);
    }
    if (text.empty()) return;
    list_.AddText(font, size, ImVec2(left + drop, top + drop), shadow, text.data(), text.data() + text.size());
    list_.AddText(font, size, ImVec2(left, top), packed(color), text.data(), text.data() + text.size());
}

}  // namespace zw::render
