/*
 * Opens the trace file and later checks that it was written; without --trace both steps do nothing
 * and succeed.
 */
#include "app/sim_trace_file.h"

#include <iostream>

namespace zw::app {

bool open_sim_trace(const Options& options, std::ofstream& trace) {
    if (!options.trace_file) return true;
    trace.open(*options.trace_file, std::ios::out | std::ios::trunc);
    if (trace) return true;
    std::cerr << "zombie-waves sim: --trace: cannot write " << options.trace_file->string() << "\n"
              << usage_line("sim") << "\n";
    return false;
}

bool finish_sim_trace(const Options& options, std::ofstream& trace) {
    if (!trace.is_open()) return true;
    // Written text may still sit in the stream's buffer, so a full disk can show only here;
    // earlier failures also remain set.
    trace.flush();
    if (trace) return true;
    std::cerr << "zombie-waves sim: the trace could not be written in full to " << options.trace_file->string()
              << "\n";
    return false;
}

}  // namespace zw::app
