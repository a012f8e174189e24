#pragma once
// Reads a content file whole, so that the loaders parse text and report
// places in it rather than each opening files their own way.
#include <filesystem>
#include <optional>
#include <string>

namespace zw {

// nullopt when the file cannot be opened.
std::optional<std::string> read_text_file(const std::filesystem::path& file);

}  // namespace zw
