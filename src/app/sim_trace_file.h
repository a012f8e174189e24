#pragma once
// The sim's --trace file: opened before anything plays, so that a path that
// cannot be written is refused first, and checked whole once the run ends.
#include <fstream>

#include "app/command_line.h"

namespace zw::app {

// Opens the file `--trace` names, if any. False: it cannot be written, which
// has been said on stderr (the caller exits 2, as for a wrong flag).
bool open_sim_trace(const Options& options, std::ofstream& trace);

// Flushes an open trace. False: not all of it reached the file, which has
// been said on stderr (the caller exits 1).
bool finish_sim_trace(const Options& options, std::ofstream& trace);

}  // namespace zw::app
