/*
 * Runs the Dear ImGui side of an overlay frame. The constructor loads a font and starts the OpenGL
 * back end; begin() then opens a frame and returns a canvas over the background draw list, and
 * end() renders what was drawn. Each begin() needs its end(), and the canvas is for use only
 * between the two.
 */
#include "render/overlay_frame.h"

#include <array>
#include <filesystem>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "render/widget_placement.h"

namespace zw::render {
namespace {

// Drawn once at this size and scaled down; the widgets' text is at most
// about this tall on a large window.
constexpr float font_pixels = 40.0f;

// Takes the first candidate that exists, else ImGui's built-in font at the same pixel size.
ImFont* load_font(ImGuiIO& io) {
    static constexpr std::array<const char*, 3> candidates{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    };
    for (const char* path : candidates) {
        // The error_code overload keeps a failed lookup from throwing; the path then counts as
        // absent.
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) return io.Fonts->AddFontFromFileTTF(path, font_pixels);
    }
    ImFontConfig config;
    config.SizePixels = font_pixels;
    return io.Fonts->AddFontDefault(&config);
}

}  // namespace

OverlayFrame::OverlayFrame() {
    ImGuiIO& io = ImGui::GetIO();
    // A null name stops ImGui from reading or writing a settings file.
    io.IniFilename = nullptr;
    font_ = load_font(io);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

OverlayFrame::~OverlayFrame() { ImGui_ImplOpenGL3_Shutdown(); }

OverlayCanvas OverlayFrame::begin(Viewport viewport) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Set before NewFrame(), which reads it, so the frame is laid out for this viewport.
    io.DisplaySize = ImVec2(static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    ImGui::NewFrame();
    return OverlayCanvas(*ImGui::GetBackgroundDrawList(), font_, reference_to_window_scale(viewport.width, viewport.height));
}

void OverlayFrame::end() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace zw::render
