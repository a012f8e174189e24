#pragma once
// Dear ImGui as the overlay's drawing kit: its context, its OpenGL 3 back
// end and the font. The window's own platform glue (SDL) starts each frame
// before begin(); end() draws what the frame put on the canvas.
#include "render/overlay_canvas.h"
#include "render/world_painter.h"

struct ImFont;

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

private:
    ImFont* font_ = nullptr;
};

}  // namespace zw::render
