#include "engine/content/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zw {
namespace {

std::string too_large() { return "it is larger than the " + std::to_string(largest_content_file) + " bytes a content file may have"; }

// Reads one byte past the limit, so that a file still growing is caught too.
ContentFileRead read_at_most_the_limit(int descriptor) {
    std::string text;
    char buffer[16384];
    while (text.size() <= largest_content_file) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got == 0) return {std::move(text), {}};
        if (got < 0) {
            if (errno == EINTR) continue;
            return {std::nullopt, std::string("cannot read the file: ") + std::strerror(errno)};
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return {std::nullopt, too_large()};
}

ContentFileRead read_open_file(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return {std::nullopt, std::string("cannot read the file: ") + std::strerror(errno)};
    if (!S_ISREG(status.st_mode)) return {std::nullopt, "it is not a regular file"};
    if (static_cast<std::uintmax_t>(status.st_size) > largest_content_file) return {std::nullopt, too_large()};
    // Opened without blocking, which only a FIFO would; reads of a regular file block as usual.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return read_at_most_the_limit(descriptor);
}

}  // namespace

std::optional<std::string> read_text_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ContentFileRead read_content_file(const std::filesystem::path& file) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return {std::nullopt, std::string("cannot read the file: ") + std::strerror(errno)};
    ContentFileRead read = read_open_file(descriptor);
    ::close(descriptor);
    return read;
}

}  // namespace zw
