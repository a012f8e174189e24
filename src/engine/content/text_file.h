#pragma once
// Reads a file whole, so that the loaders parse text and report places in
// it rather than each opening files their own way.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zw {

// nullopt when the file cannot be opened.
std::optional<std::string> read_text_file(const std::filesystem::path& file);

// The largest content file we read, some 150 times the largest we ship: a
// name that reached /dev/zero or a log would otherwise be read until memory
// ran out.
inline constexpr std::uintmax_t largest_content_file = 1024 * 1024;

struct ContentFileRead {
    std::optional<std::string> text;
    std::string problem;  // why there is no text: "it is not a regular file", ...
};

// A content file: a regular file of at most largest_content_file bytes.
// Anything else (a folder, a device, a FIFO, which would block the load for
// ever) is refused without reading it.
ContentFileRead read_content_file(const std::filesystem::path& file);

}  // namespace zw
