/*
 * Turns lists of frame times into a percentile, a median or a mean, and reads the calling thread's
 * processor clock. The two order statistics take their samples by value because both reorder them.
 */
#include "app/bench/frame_stats.h"

#include <ctime>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zw::bench {

double ThreadClock::now() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}


double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto count = static_cast<double>(samples.size());
    const auto rank = static_cast<std::size_t>(std::ceil(std::clamp(p, 0.0, 1.0) * count));
    // 240 samples at p = 0.99 give rank ceil(237.6) = 238, index 237; the clamp makes p = 0 the
    // first sample.
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

double median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const std::size_t middle = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(middle), samples.end());
    const double upper = samples[middle];
    if (samples.size() % 2 == 1) return upper;
    // nth_element leaves nothing greater than the middle before it, so the lower middle value is
    // the largest of that half.
    const double lower = *std::max_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

double mean(const std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

}  // namespace zw::bench
