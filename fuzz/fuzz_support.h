#pragma once
// Shared by the fuzz targets: every reader of outside input must refuse what
// it cannot use with "file: /json/pointer: what", never crash, hang or throw.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/content/text_file.h"
#include "engine/log/log.h"

namespace zw::fuzz {

inline std::string text_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The loaders' warnings would drown the fuzzer's own output.
inline void quiet_logs() { log::set_threshold(log::Level::Off); }

// A shipped content file, read once at start-up to build what a loader reads on top of.
inline std::string shipped_content(const char* name) {
    const std::optional<std::string> text = read_text_file(std::filesystem::path(ZW_CONTENT_DIR) / name);
    if (!text) {
        std::fprintf(stderr, "fuzz: cannot read the shipped %s\n", name);
        std::abort();
    }
    return *text;
}

// A refusal that does not start with the file and a JSON pointer is a
// finding like a crash: the player would not learn where the file is wrong.
inline void expect_refusal_names_the_place(bool loaded, const std::string& problem, std::string_view file) {
    if (loaded) return;
    const std::string start = std::string(file) + ": /";
    if (problem.rfind(start, 0) == 0) return;
    std::fprintf(stderr, "fuzz: refusal without its place: \"%s\"\n", problem.c_str());
    std::abort();
}

}  // namespace zw::fuzz
