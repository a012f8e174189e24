#pragma once
// Runs a shell command and collects what it printed and how it ended, for
// the tests that drive a whole program (xvfb-run, xdotool, tesseract).
#include <array>
#include <cstdio>
#include <string>

namespace zw::testing {

struct CommandRun {
    int status = -1;  // pclose's status: 0 when the command exited with 0
    std::string output;
};

inline CommandRun run(const std::string& command) {
    CommandRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) result.output += buffer.data();
    result.status = pclose(pipe);
    return result;
}

}  // namespace zw::testing
