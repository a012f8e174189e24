#pragma once
// Dear ImGui as the overlay's drawing kit: its context, its OpenGL 3 back
// end and the fonts. The window's own platform glue (SDL) starts each frame
// before begin(); end() draws what the frame put on the canvas. The font
// atlas is baked for the window's scale, and baked again when the window
// changes size, so that words stay sharp at every size.
#include "render/overlay_canvas.h"
#include "render/world_painter.h"

namespace zw::render {

class OverlayFrame {
public:
    // Needs the OpenGL context current and ImGui's context made.
    OverlayFrame();
    OverlayFrame(const OverlayFrame&) = delete;
    OverlayFrame& operator=(const OverlayFrame&) = delete;
    ~OverlayFrame();

    OverlayCanvas begin(Viewport viewport);
    void end();
    // The scale the atlas was last baked for.
    float baked_scale() const { return baked_scale_; }

private:
    void bake_fonts(float scale);

    OverlayFonts fonts_;
    float baked_scale_ = 0.0f;
};

}  // namespace zw::render
