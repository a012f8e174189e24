/*
 * Hands each line first to the sink, if one is set, then prints it to stderr when its level
 * reaches the threshold. Threshold and sink are function-local statics built on first use, so
 * logging also works during static initialisation.
 */
#include "platform/log/log.h"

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
    // Unset, "info" and unknown values all end at Info; matching is case-sensitive, so "DEBUG"
    // does too.
    return Level::Info;
}

Level& current_threshold() {
    // The environment is read once, on first use; later changes go through set_threshold().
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

}  // namespace

void set_threshold(Level level) { current_threshold() = level; }
Level threshold() { return current_threshold(); }

Sink set_sink(Sink sink) {
    Sink previous = std::move(current_sink());
    current_sink() = std::move(sink);
    return previous;
}

void write(Level level, std::string_view text) {
    if (current_sink()) current_sink()(level, text);
    if (level < current_threshold()) return;
    // A string_view need not end in a null, so its length bounds the print.
    std::fprintf(stderr, "[%s] %.*s\n", label(level), static_cast<int>(text.size()), text.data());
}

}  // namespace zw::log
