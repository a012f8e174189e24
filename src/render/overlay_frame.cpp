#include "render/overlay_frame.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "render/icon_glyphs.h"
#include "render/widget_placement.h"

namespace zw::render {
namespace {

// Reference pixels the two faces are baked at, times the window's scale:
// the body at the tallest words a widget shows, the title at the menu's.
constexpr float body_pixels = 32.0f;
constexpr float title_pixels = 72.0f;
// The smallest atlas worth baking, for a window shrunk to nothing.
constexpr float smallest_scale = 0.25f;

const char* first_existing(std::initializer_list<const char*> candidates) {
    for (const char* path : candidates) {
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) return path;
    }
    return nullptr;
}

const char* letters_file() {
    return first_existing({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"});
}

const char* icons_file() {
    return first_existing({"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
                           "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf"});
}

// Letters at `pixels`, with the icons merged in at the same size.
ImFont* add_face(ImGuiIO& io, float pixels) {
    ImFont* face = nullptr;
    if (const char* letters = letters_file()) {
        face = io.Fonts->AddFontFromFileTTF(letters, pixels);
    } else {
        ImFontConfig config;
        config.SizePixels = pixels;
        face = io.Fonts->AddFontDefault(&config);
    }
    if (const char* icons = icons_file()) {
        static const ImWchar icon_range[] = {static_cast<ImWchar>(first_icon_code_point),
                                             static_cast<ImWchar>(last_icon_code_point), 0};
        ImFontConfig merge;
        merge.MergeMode = true;
        merge.PixelSnapH = true;
        merge.GlyphMinAdvanceX = pixels;
        io.Fonts->AddFontFromFileTTF(icons, pixels * 0.9f, &merge, icon_range);
    }
    return face;
}

}  // namespace

OverlayFrame::OverlayFrame() {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

OverlayFrame::~OverlayFrame() { ImGui_ImplOpenGL3_Shutdown(); }

void OverlayFrame::bake_fonts(float scale) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    fonts_.body = add_face(io, std::round(body_pixels * scale));
    fonts_.title = add_face(io, std::round(title_pixels * scale));
    io.Fonts->Build();
    // The first atlas goes up with the back end's other objects at its first frame.
    if (baked_scale_ > 0.0f) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    baked_scale_ = scale;
}

OverlayCanvas OverlayFrame::begin(Viewport viewport) {
    const float scale = reference_to_window_scale(viewport.width, viewport.height);
    const float wanted = std::max(scale, smallest_scale);
    if (wanted != baked_scale_) bake_fonts(wanted);
    ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    ImGui::NewFrame();
    return OverlayCanvas(*ImGui::GetBackgroundDrawList(), fonts_, scale);
}

void OverlayFrame::end() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace zw::render
