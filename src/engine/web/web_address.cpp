/*
 * Checks every character of an address first, then cuts out the host behind its scheme and checks
 * that.
 */
#include "engine/web/web_address.h"

#include <array>

namespace zw {
namespace {

constexpr std::array<std::string_view, 2> schemes{"https://", "http://"};

bool is_plain_character(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and be refused.
    const auto code = static_cast<unsigned char>(c);
    return code > 0x20 && code != 0x7f;
}

}  // namespace

bool is_web_address(std::string_view address) {
    for (const char c : address) {
        if (!is_plain_character(c)) return false;
    }
    for (const std::string_view scheme : schemes) {
        if (!address.starts_with(scheme)) continue;
        const std::string_view rest = address.substr(scheme.size());
        // With no separator the whole rest is the host; a rest of "/page" leaves it empty.
        const std::size_t host_end = rest.find_first_of("/?#");
        const std::string_view host = rest.substr(0, host_end);
        return !host.empty() && host.find('@') == std::string_view::npos;
    }
    return false;
}

}  // namespace zw
