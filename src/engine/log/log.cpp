/*
 * Filters log lines by level, escapes them and sends them to an optional sink and to stderr.
 * write() is where the parts meet: it consults the shared threshold and sink, and runs the text
 * through printable() once for both outputs. The threshold and the sink live in function-local
 * statics, so they are ready whenever the first caller needs them.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zw::log {
namespace {

Level level_from_environment() {
    const char* value = std::getenv("ZW_LOG");
    if (value == nullptr) return Level::Info;
    const std::string_view v(value);
    if (v == "debug") return Level::Debug;
    if (v == "warning") return Level::Warning;
    if (v == "error") return Level::Error;
    if (v == "quiet" || v == "off") return Level::Off;
    // Matching is exact and case-sensitive, so "info", "DEBUG" and a misspelling all end here.
    return Level::Info;
}

Level& current_threshold() {
    // The environment is read once, on first use; later changes to ZW_LOG have no effect.
    static Level level = level_from_environment();
    return level;
}

Sink& current_sink() {
    static Sink sink;
    return sink;
}

const char* label(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
        case Level::Off: break;
    }
    return "";
}

// Length of the well-formed UTF-8 sequence that starts text, or 0.
std::size_t utf8_sequence_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // These bounds apply to the second byte alone, which the lead byte may narrow: e0 80 fails
    // because 80 is below a0.
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // no overlong forms
        if (lead == 0xed) high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;  // nothing past U+10FFFF
    }
    // Also catches a sequence cut off by the end of the text, before byte(1) could read past it.
    if (length == 0 || text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
    }
    return length;
}

void append_escaped(std::string& out, unsigned char byte) {
    constexpr const char* digits = "0123456789abcdef";
    // Two digits always follow, high half first: byte 0x1b becomes \x1b.
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0f];
}

}  // namespace

// A line may quote a save or a content file, whatever bytes they hold: a
// byte that is not UTF-8, or a control character that would end the line or
// steer the terminal, is written as \xNN instead.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7f) {
            out += text[i++];
            continue;
        }
        // Control characters and 0x7f get length 0 here and so are escaped, newline and tab
        // included.
        const std::size_t length = byte >= 0x80 ? utf8_sequence_length(text.substr(i)) : 0;
        if (length == 0) {
            append_escaped(out, byte);
            // Only one byte is given up, so the next is judged afresh: e2 82 41 comes out as
            // \xe2\x82A.
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void set_threshold(Level level) { current_threshold() = level; }
Level threshold() { return current_threshold(); }

Sink set_sink(Sink sink) {
    Sink previous = std::move(current_sink());
    current_sink() = std::move(sink);
    return previous;
}

void write(Level level, std::string_view text) {
    // Skips the escaping work when neither output would take the line.
    if (!current_sink() && level < current_threshold()) return;
    const std::string line = printable(text);
    if (current_sink()) current_sink()(level, line);
    // Checked again because a sink also lets lines below the threshold get this far.
    if (level < current_threshold()) return;
    std::fprintf(stderr, "[%s] %.*s\n", label(level), static_cast<int>(line.size()), line.data());
}

}  // namespace zw::log
