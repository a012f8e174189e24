#pragma once
// Writes what the window shows now as a PNG file.
#include <filesystem>
#include <string>

namespace zw::render {

// Empty on success, else why the file could not be written.
std::string write_window_png(const std::filesystem::path& file, int width, int height);

}  // namespace zw::render
