#pragma once
// The system clock's local hour of day, as the menu's timed gift reads it.
// It follows the system clock unless a test or a tool fixes the hour.
#include <functional>
#include <optional>

namespace zw {

class WallClock {
public:
    // 0 to 23.
    int local_hour() const;
    // An hour outside 0 to 23 is taken modulo 24.
    void set_local_hour(int hour);
    void follow_system_clock() { fixed_hour_.reset(); }
    // Every reading passes through `filter` (null: none): a recorder keeps
    // the hour the game read, a replay gives the recorded one instead.
    void set_filter(std::function<int(int)> filter) { filter_ = std::move(filter); }

private:
    int read_hour() const;

    std::optional<int> fixed_hour_;
    std::function<int(int)> filter_;
};

}  // namespace zw
