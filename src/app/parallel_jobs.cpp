/*
 * Shares out numbered tasks through one atomic counter, so a thread that finishes early takes the
 * next number and none is handed out twice.
 */
#include "app/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <vector>

namespace zw::app {

std::thread start_thread(std::function<void()> body) { return std::thread(std::move(body)); }

int run_in_jobs(int count, int jobs, const std::function<void(int)>& task, std::ostream& problems,
                const ThreadStarter& starter) {
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) task(i);
    };
    // Three tasks with 8 jobs give 3 threads; 0 jobs or 0 tasks give 1, which means the calling
    // thread.
    const int wanted = std::clamp(jobs, 1, std::max(count, 1));
    if (wanted == 1) {
        work();
        return 1;
    }
    std::vector<std::thread> threads;
    for (int job = 0; job < wanted; ++job) {
        try {
            threads.push_back(starter(work));
        } catch (const std::system_error& error) {
            problems << "job " << job + 1 << " of " << wanted << " could not start (" << error.what() << "); "
                     << (threads.empty() ? "playing on the main thread" : "the jobs that started take its share")
                     << "\n";
            break;
        }
    }
    if (threads.empty()) work();
    // The threads use next and task by reference, so they must all end before this function
    // returns.
    for (std::thread& thread : threads) thread.join();
    return std::max(1, static_cast<int>(threads.size()));
}

}  // namespace zw::app
