/*
 * Reduces the regular files under a folder, by relative path and content, to one 64-bit hash
 * written as 16 hex digits. The paths are gathered and sorted first; then each path and its file's
 * bytes go into the same running hash, each preceded by its length. A file that cannot be read in
 * full gives no digest instead of a partial one.
 */
#include "engine/content/content_digest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zw {
namespace {

class Fnv1a64 {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            // Where char is signed, a byte of 0x80 or more would otherwise sign-extend into the
            // upper bits and change the hash.
            state_ ^= static_cast<unsigned char>(c);
            state_ *= 0x100000001b3ULL;
        }
    }
    // A length as decimal digits and a zero byte: no name or file can run
    // into the next one unnoticed.
    void add_length(std::size_t length) {
        // "ab" then "c" goes in as 2, zero, ab, 1, zero, c, which differs from "a" then "bc".
        add(std::to_string(length));
        // The explicit length is needed, as a view made from the literal alone would end before
        // the zero.
        add(std::string_view("\0", 1));
    }
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(state_));
        return text;
    }

private:
    std::uint64_t state_ = 0xcbf29ce484222325ULL;
};

std::optional<std::vector<std::string>> relative_files(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator walk(folder, error);
    if (error) return std::nullopt;
    std::vector<std::string> files;
    for (const std::filesystem::directory_entry& entry : walk) {
        if (entry.is_regular_file(error)) files.push_back(entry.path().lexically_relative(folder).generic_string());
        if (error) return std::nullopt;
    }
    // Directory order is unspecified, so unsorted names could give equal folders different
    // digests.
    std::sort(files.begin(), files.end());
    return files;
}

// In pieces, so that a large stray file in the folder costs time, not memory.
bool add_file(Fnv1a64& digest, const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) return false;
    digest.add_length(static_cast<std::size_t>(size));
    std::array<char, 64 * 1024> piece{};
    std::uintmax_t read = 0;
    // The last, shorter piece makes read() fail but still leaves its bytes: 100,000 bytes come as
    // 65,536 and then 34,464.
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        digest.add(std::string_view(piece.data(), static_cast<std::size_t>(in.gcount())));
        read += static_cast<std::uintmax_t>(in.gcount());
    }
    // The size was hashed before the bytes, so a file whose length changed meanwhile is refused.
    return read == size;
}

}  // namespace

std::optional<std::string> content_digest(const std::filesystem::path& folder) {
    const std::optional<std::vector<std::string>> files = relative_files(folder);
    if (!files) return std::nullopt;
    Fnv1a64 digest;
    for (const std::string& name : *files) {
        digest.add_length(name.size());
        digest.add(name);
        if (!add_file(digest, folder / name)) return std::nullopt;
    }
    return digest.hex();
}

}  // namespace zw
