#pragma once
// A recorded session as a replay reads it: how it started (the program,
// the content, the seed and the save it began with), then frame by frame
// the frame's time step, the input the game sampled and what came from
// outside: widgets used between frames or while the input was sampled,
// focus changes, the runner's notes, the hours of day and the advert
// answers the game read during the frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ads/advertising_service.h"
#include "engine/input/input_codes.h"
#include "engine/replay/session_witness.h"
#include "engine/storage/key_value_store.h"

namespace zw {

struct TapeHeader {
    std::string program_version;
    std::string content;  // the content folder's digest
    std::uint64_t seed = 1;
    std::vector<StoredEntry> store;  // the save as the session found it
    std::string run;  // what the driver says of its run (its flags), for its report

    bool operator==(const TapeHeader&) const = default;
};

// A mark the program that drove the session left between frames (a round
// began, a round ended...); its codes are the driver's own.
struct TapeNote {
    int code = 0;
    int value = 0;

    bool operator==(const TapeNote&) const = default;
};

// Something from outside between two frames, in the order it came.
struct Between {
    enum class Kind : std::uint8_t { Widget, Focus, Note };
    Kind kind = Kind::Widget;
    WidgetUse use;
    bool focused = false;
    TapeNote note;

    bool operator==(const Between&) const = default;
};

// The four axes the game can read, in the order of known_axes.
using TapeAxes = std::array<float, known_axes.size()>;

struct TapeFrame {
    std::vector<Between> before;       // between the previous frame and this one
    float real_seconds = 0.0f;
    std::vector<WidgetUse> sampled;    // used while this frame's input was sampled
    TapeAxes axes{};
    std::vector<int> held_keys;        // ascending
    std::vector<int> hours;            // each hour of day the game read, in order
    std::vector<bool> ready_answers;   // each advert readiness the game asked for
    std::vector<ShowResult> results;   // advert results delivered at the frame's start

    bool operator==(const TapeFrame&) const = default;
};

struct Tape {
    TapeHeader header;
    std::vector<TapeFrame> frames;
    // After the last frame, as the program closed: what came from outside
    // and what the game read then (its time step and input are unused).
    TapeFrame after;
    bool finished = false;  // false: the program stopped before it could end the file

    bool operator==(const Tape&) const = default;
};

}  // namespace zw
