#include "engine/time/wall_clock.h"

#include <ctime>

namespace zw {
namespace {
constexpr int hours_per_day = 24;
}  // namespace

int WallClock::local_hour() const {
    const int hour = read_hour();
    return filter_ ? filter_(hour) : hour;
}

int WallClock::read_hour() const {
    if (fixed_hour_) return *fixed_hour_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r, not localtime: worlds on several threads read the hour.
    if (localtime_r(&now, &local) == nullptr) return 0;
    return local.tm_hour;
}

void WallClock::set_local_hour(int hour) { fixed_hour_ = ((hour % hours_per_day) + hours_per_day) % hours_per_day; }

}  // namespace zw
