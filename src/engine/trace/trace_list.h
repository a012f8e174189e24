#pragma once
// Keeps every traced event in memory, for tests that check rules over them.
#include <string_view>
#include <vector>

#include "engine/trace/trace.h"

namespace zw {

class TraceList final : public TraceSink {
public:
    void record(const TraceEvent& event) override { events_.push_back(event); }

    const std::vector<TraceEvent>& events() const { return events_; }
    // The events of one name, in the order they happened.
    std::vector<TraceEvent> named(std::string_view name) const;
    int count(std::string_view name) const;
    void clear() { events_.clear(); }

private:
    std::vector<TraceEvent> events_;
};

}  // namespace zw
