#pragma once
// Flat drawing over the 3D view, in reference pixels scaled to the window:
// rectangles, circles and text through Dear ImGui's draw lists. The widget
// painter and the window's own overlays (sticks, advert) draw through it.
#include <string_view>

#include "platform/math/vector2.h"
#include "platform/ui/color.h"
#include "platform/ui/widget_layout.h"

struct ImDrawList;
struct ImFont;

namespace zw::render {

enum class TextAlign { Left, Centre };

class OverlayCanvas {
public:
    OverlayCanvas(ImDrawList& list, ImFont* font, float scale) : list_(list), font_(font), scale_(scale) {}

    float scale() const { return scale_; }
    void fill(const ScreenRect& rect, Color color, float rounding = 0.0f);
    void outline(const ScreenRect& rect, Color color, float rounding = 0.0f, float thickness = 2.0f);
    void disc(Vector2 centre, float radius, Color color);
    void ring(Vector2 centre, float radius, Color color, float thickness = 3.0f);
    // Text fitted to the rectangle's height (at most `largest` reference
    // pixels tall) and shrunk until it fits its width.
    void text(const ScreenRect& rect, std::string_view text, Color color, TextAlign align = TextAlign::Centre,
              float largest = 30.0f);

private:
    ImDrawList& list_;
    ImFont* font_;
    float scale_;
};

}  // namespace zw::render
