// The recording's reader, as sim --replay and play --replay use it on a file
// someone sent: it must refuse what it cannot use with "replay: what is
// wrong", never crash, hang or throw, and what it reads must keep the
// promises a replay relies on.
#include <cstdio>

#include "fuzz/fuzz_support.h"
#include "engine/replay/replay_format.h"

namespace {

void finding(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

void check(const zw::TapeFrame& frame) {
    for (std::size_t i = 1; i < frame.held_keys.size(); ++i) {
        if (frame.held_keys[i] <= frame.held_keys[i - 1]) finding("held keys out of order");
    }
    if (!(frame.real_seconds >= 0.0f)) finding("a negative or unreadable time step");
    for (const int hour : frame.hours) {
        if (hour < 0 || hour > 23) finding("an hour outside the day");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zw::fuzz::quiet_logs();
    const zw::TapeReading reading = zw::read_tape(zw::fuzz::text_of(data, size));
    if (!reading.tape) {
        if (reading.problem.rfind("replay: ", 0) != 0) finding("a refusal that does not say replay:");
        return 0;
    }
    for (const zw::TapeFrame& frame : reading.tape->frames) check(frame);
    check(reading.tape->after);
    return 0;
}
