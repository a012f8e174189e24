/*
 * Runs run_in_jobs with a thread starter that gives out after a set number of threads, and checks
 * that no task is lost or repeated. Each case states how many threads are expected and what
 * complaint, if any, is written.
 */
#include "app/parallel_jobs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>

namespace zw::app {
namespace {

using ::testing::HasSubstr;

// Starts the first `allowed` threads, then fails as a system out of threads does.
ThreadStarter starter_allowing(int allowed) {
    // The count is shared because a std::function may be copied; copies with counts of their own
    // could start more threads than allowed.
    auto started = std::make_shared<int>(0);
    return [started, allowed](std::function<void()> body) {
        if (*started >= allowed) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        ++*started;
        return std::thread(std::move(body));
    };
}

struct JobCase {
    int tasks;
    int jobs;
    int threads_allowed;
    int threads_expected;
    const char* complaint;  // empty when nothing is to be said
};

class JobsRunEveryTaskOnce : public ::testing::TestWithParam<JobCase> {};

TEST_P(JobsRunEveryTaskOnce, WhateverThreadsTheSystemGives) {
    const JobCase c = GetParam();
    std::mutex mutex;
    std::vector<int> runs(static_cast<std::size_t>(c.tasks), 0);
    std::ostringstream problems;
    const int threads = run_in_jobs(
        c.tasks, c.jobs,
        [&](int i) {
            // Tasks may run on several threads at once, so the shared counters need the lock.
            std::lock_guard lock(mutex);
            ++runs[static_cast<std::size_t>(i)];
        },
        problems, starter_allowing(c.threads_allowed));
    EXPECT_EQ(threads, c.threads_expected);
    // Exactly one run for each index: a skipped task would leave 0 and a repeated one 2.
    EXPECT_EQ(runs, std::vector<int>(static_cast<std::size_t>(c.tasks), 1));
    if (*c.complaint == '\0') {
        EXPECT_TRUE(problems.str().empty()) << problems.str();
    } else {
        EXPECT_THAT(problems.str(), HasSubstr(c.complaint));
    }
}

// Three tasks need only three of eight jobs, and a single job needs no thread, so 5 tasks pass
// with none allowed. With 8 jobs and 2 threads allowed, the third start throws, job 3 of 8 is
// reported and the two running threads do all 20 tasks. With none allowed, one thread is still
// counted: the main one.
INSTANTIATE_TEST_SUITE_P(Cases, JobsRunEveryTaskOnce,
                         ::testing::Values(JobCase{20, 4, 99, 4, ""}, JobCase{3, 8, 99, 3, ""},
                                           JobCase{5, 1, 0, 1, ""}, JobCase{20, 8, 2, 2, "job 3 of 8 could not start"},
                                           JobCase{20, 4, 0, 1, "playing on the main thread"}));

}  // namespace
}  // namespace zw::app
