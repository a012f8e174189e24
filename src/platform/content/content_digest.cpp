/*
 * Reduces a folder's files to one 64-bit FNV-1a digest in hex. Relative names are gathered and
 * sorted, then each name and its file's bytes are fed in, both preceded by their length. A folder
 * that cannot be walked or a file that cannot be read gives nullopt, not a partial digest.
 */
#include "platform/content/content_digest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/content/text_file.h"

namespace zw {
namespace {

class Fnv1a64 {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            // Without the cast, a byte above 127 would be sign-extended where char is signed and
            // change the upper bits too.
            state_ ^= static_cast<unsigned char>(c);
            state_ *= 0x100000001b3ULL;
        }
    }
    // A length as decimal digits and a zero byte: no name or file can run
    // into the next one unnoticed.
    void add_length(std::size_t length) {
        add(std::to_string(length));
        add(std::string_view("\0", 1));
    }
    std::string hex() const {
        // Sixteen hex digits and the terminating zero.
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
    // Directory iteration has no specified order, so unsorted names could give equal folders
    // different digests.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::optional<std::string> content_digest(const std::filesystem::path& folder) {
    const std::optional<std::vector<std::string>> files = relative_files(folder);
    if (!files) return std::nullopt;
    Fnv1a64 digest;
    for (const std::string& name : *files) {
        const std::optional<std::string> bytes = read_text_file(folder / name);
        if (!bytes) return std::nullopt;
        // Without lengths, a file "ab" holding "c" and a file "a" holding "bc" would feed in the
        // same bytes.
        digest.add_length(name.size());
        digest.add(name);
        digest.add_length(bytes->size());
        digest.add(*bytes);
    }
    return digest.hex();
}

}  // namespace zw
