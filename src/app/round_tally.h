#pragma once
// Listens to a player's trace and adds up what the report of the current
// round says: the game writes the events, the tally only counts them. Each
// event is passed on to a second listener (the --trace file) when there is one.
#include <memory>

#include "app/round_report.h"
#include "engine/trace/trace.h"

namespace zw::app {

class RoundTally final : public TraceSink {
public:
    explicit RoundTally(std::unique_ptr<TraceSink> next = nullptr) : next_(std::move(next)) {}

    void record(const TraceEvent& event) override;

    // Starts the next round's figures; purchases made since the last round
    // belong to the new one.
    void begin_round();
    // The figures of the round so far, into the fields the trace tells.
    void fill(RoundReport& report) const;
    TraceSink* next() const { return next_.get(); }

private:
    void count(const TraceEvent& event);

    std::unique_ptr<TraceSink> next_;
    RoundReport figures_;
    std::vector<Purchase> bought_since_round_;
    bool in_round_ = false;
};

}  // namespace zw::app
