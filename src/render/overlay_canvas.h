#pragma once
// Flat drawing over the 3D view, in reference pixels scaled to the window:
// rectangles, circles, words and icons through Dear ImGui's draw lists. The
// widget painter and the window's own overlays (sticks, advert) draw
// through it.
#include <string_view>

#include "engine/math/vector2.h"
#include "engine/ui/color.h"
#include "engine/ui/icon.h"
#include "engine/ui/widget_layout.h"

struct ImDrawList;
struct ImFont;

namespace zw::render {

enum class TextAlign { Left, Centre, Right };

// The faces of the atlas: the body for every widget's words, the title for
// large type. Both carry the icons.
struct OverlayFonts {
    ImFont* body = nullptr;
    ImFont* title = nullptr;
};

// How a line of words is set: where in its rectangle, how tall at most (in
// reference pixels), in which face, and the icon before it in its colour.
struct TextStyle {
    TextAlign align = TextAlign::Centre;
    float largest = 30.0f;
    bool title = false;
    Icon icon = Icon::None;
    Color icon_colour{1.0f, 0.82f, 0.25f, 1.0f};
};

// A colour at each corner of a rectangle, blended between them.
struct CornerColours {
    Color top_left, top_right, bottom_right, bottom_left;

    static CornerColours vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
    static CornerColours horizontal(Color left, Color right) { return {left, right, right, left}; }
};

class OverlayCanvas {
public:
    OverlayCanvas(ImDrawList& list, OverlayFonts fonts, float scale) : list_(list), fonts_(fonts), scale_(scale) {}

    float scale() const { return scale_; }
    void fill(const ScreenRect& rect, Color color, float rounding = 0.0f);
    // Darker at the bottom than at the top, as a lit button is.
    void fill_shaded(const ScreenRect& rect, Color top, Color bottom);
    void fill_corners(const ScreenRect& rect, const CornerColours& colours);
    void outline(const ScreenRect& rect, Color color, float rounding = 0.0f, float thickness = 2.0f);
    void disc(Vector2 centre, float radius, Color color);
    // An OpenGL texture (bottom row first, as one is drawn into) over the rectangle.
    void image(const ScreenRect& rect, unsigned texture);
    void ring(Vector2 centre, float radius, Color color, float thickness = 3.0f);
    // Words fitted to the rectangle's height (at most `largest` reference
    // pixels tall) and shrunk until they fit its width.
    void text(const ScreenRect& rect, std::string_view text, Color color, TextAlign align = TextAlign::Centre,
              float largest = 30.0f);
    void text(const ScreenRect& rect, std::string_view text, Color color, const TextStyle& style);

private:
    ImDrawList& list_;
    OverlayFonts fonts_;
    float scale_;
};

}  // namespace zw::render
