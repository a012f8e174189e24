#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runners.h"
#include "app/window/game_window.h"

int main(int argc, char** argv) {
    // Under a file-size limit the kernel would kill us at the first write
    // past it, with nothing said. Ignored, the write fails instead, and the
    // store and the trace report it as they report a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const zw::app::ParseResult parsed = zw::app::parse_command_line(arguments, zw::app::missing_display().empty());
    if (!parsed.options) {
        (parsed.exit_code == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exit_code;
    }
    const zw::app::Options& options = *parsed.options;
    switch (options.mode) {
        case zw::app::Mode::Play: return zw::app::run_play(options);
        case zw::app::Mode::Sim: return zw::app::run_sim(options);
        case zw::app::Mode::LabMerge: return zw::app::run_lab_merge(options);
        case zw::app::Mode::Bench:
            return options.render ? zw::app::run_render_bench(options) : zw::app::run_bench(options);
    }
    return 2;
}
