#pragma once
// Order statistics of per-frame times, and a stopwatch for them.
#include <chrono>
#include <vector>

namespace zw::bench {

// The value at rank ceil(p * n) of the sorted samples (p in (0, 1]); the
// median is the mean of the two middle ones. Both are 0 for no samples.
double percentile(std::vector<double> samples, double p);
double median(std::vector<double> samples);
double mean(const std::vector<double>& samples);

// Processor time of the calling thread: what a frame cost itself, however
// busy the machine is with other programs (wall time counts their turns too).
class ThreadClock {
public:
    ThreadClock() : start_(now()) {}
    double seconds() const { return now() - start_; }
    static double now();

private:
    double start_;
};

class Stopwatch {
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
    // Seconds since the start or the last lap.
    double lap() {
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - start_).count();
        start_ = now;
        return elapsed;
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace zw::bench
