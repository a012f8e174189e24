#pragma once
// The start of a command that runs a program on a virtual screen of its own.
// xvfb-run -a takes the first free display number, and two test processes
// started at once can both take it: one program then opens its window on the
// other's screen, and whatever waits for that window waits for ever. Each
// call takes a number of its own, from the process id and a count.
#include <unistd.h>

#include <string>

namespace zw::testing {

inline std::string xvfb_run(int width, int height) {
    static int calls = 0;
    const int display = 100 + static_cast<int>(::getpid() % 5000) * 4 + calls++ % 4;
    return "xvfb-run -n " + std::to_string(display) + " -s '-screen 0 " + std::to_string(width) + "x" +
           std::to_string(height) + "x24'";
}

}  // namespace zw::testing
