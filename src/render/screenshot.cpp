/*
 * Reads the back buffer through OpenGL, turns it the right way up and saves it as an opaque PNG.
 */
#include "render/screenshot.h"

#include <stb_image_write.h>

#include <cstddef>
#include <vector>

#include "render/gl.h"

namespace zw::render {

std::string write_window_png(const std::filesystem::path& file, int width, int height) {
    if (width <= 0 || height <= 0) return "the window has no size";
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // Rows must be packed tightly to match the size of the buffer; a wider alignment could pad
    // them and write past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer holds the finished frame only until the swap, so call this after drawing and
    // before swapping.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL counts rows from the bottom; a PNG from the top.
    std::vector<unsigned char> flipped(pixels.size());
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        // With 3 rows, output row 0 comes from row 2.
        const std::size_t from = (static_cast<std::size_t>(height) - 1 - y) * row;
        std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(from),
                  pixels.begin() + static_cast<std::ptrdiff_t>(from + row),
                  flipped.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    // Alpha left over from blending would make parts of the picture see-through.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) == 0) {
        return "cannot write " + file.string();
    }
    return {};
}

}  // namespace zw::render
