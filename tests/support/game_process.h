#pragma once
// Runs the built game executable as a player would start it, in a process
// of its own, and collects what it said and how it ended.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace zw::test_support {

struct GameProcess {
    pid_t pid = -1;
    int output = -1;  // the read end of its standard output and error, together
};

struct GameEnd {
    int exit_code = -1;  // -1 when a signal ended it
    int signal = 0;
    std::string output;
};

// `in_child` runs in the new process just before the game starts (limits,
// signal dispositions).
inline GameProcess start_game(const std::vector<std::string>& arguments,
                              const std::function<void()>& in_child = {}) {
    // Built before the fork: the child only swaps its outputs and starts the game.
    std::vector<std::string> line = {ZW_GAME_EXECUTABLE};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : line) argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        ::dup2(pipe_ends[1], STDERR_FILENO);
        if (in_child) in_child();
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    return {child, pipe_ends[0]};
}

inline GameEnd wait_for_game(const GameProcess& game) {
    GameEnd end;
    char buffer[4096];
    for (ssize_t got; (got = ::read(game.output, buffer, sizeof buffer)) > 0;) end.output.append(buffer, got);
    ::close(game.output);
    int status = 0;
    ::waitpid(game.pid, &status, 0);
    if (WIFEXITED(status)) end.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

inline GameEnd run_game(const std::vector<std::string>& arguments, const std::function<void()>& in_child = {}) {
    return wait_for_game(start_game(arguments, in_child));
}

}  // namespace zw::test_support
