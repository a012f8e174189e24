#pragma once
// Runs numbered tasks on a few threads, each thread taking the next number.
// A thread the system refuses to start is reported, not fatal: the tasks go
// to the threads that did start, or to the calling thread when none did.
#include <functional>
#include <ostream>
#include <thread>

namespace zw::app {

using ThreadStarter = std::function<std::thread(std::function<void()>)>;

std::thread start_thread(std::function<void()> body);

// Calls task(0) ... task(count - 1), each once, on up to `jobs` threads;
// returns how many threads ran them.
int run_in_jobs(int count, int jobs, const std::function<void(int)>& task, std::ostream& problems,
                const ThreadStarter& starter = start_thread);

}  // namespace zw::app
