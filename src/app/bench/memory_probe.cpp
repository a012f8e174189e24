/*
 * Reads one named line of /proc/self/status for each figure and converts it from kB to MiB,
 * opening the file afresh each time.
 */
#include "app/bench/memory_probe.h"

#include <fstream>
#include <sstream>
#include <string>

namespace zw::bench {
namespace {

double status_field_mib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon stops a name from matching a longer one that starts alike.
        if (!line.starts_with(field + ":")) continue;
        std::istringstream values(line.substr(field.size() + 1));
        double kib = 0.0;
        values >> kib;
        // 2048 kB reads as 2 MiB.
        return kib / 1024.0;
    }
    return 0.0;
}

}  // namespace

void reset_peak_resident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

double peak_resident_mib() { return status_field_mib("VmHWM"); }

double resident_mib() { return status_field_mib("VmRSS"); }

double anonymous_resident_mib() { return status_field_mib("RssAnon"); }

}  // namespace zw::bench
