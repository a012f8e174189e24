#pragma once
// One logger for the whole program. Lines go to stderr unless the level is
// below the threshold; tests run quiet (ZW_LOG=quiet) and may install a sink
// to read what was reported.
#include <functional>
#include <string>
#include <string_view>

namespace zw::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

using Sink = std::function<void(Level, std::string_view)>;

// Lines below this level are dropped. The default comes from ZW_LOG
// ("debug", "info", "warning", "error", "quiet"), else Info.
void set_threshold(Level level);
Level threshold();

// Every line, whatever the threshold, also goes to the sink when one is set.
// Returns the previous sink so a test can put it back.
Sink set_sink(Sink sink);

// Lines are written through printable(): bytes that are not UTF-8 and
// control characters come out as \xNN.
void write(Level level, std::string_view text);
std::string printable(std::string_view text);

inline void debug(std::string_view text) { write(Level::Debug, text); }
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

}  // namespace zw::log
