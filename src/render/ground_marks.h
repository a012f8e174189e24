#pragma once
// The marks a fight leaves on the ground (blood, scorches, toxic puddles'
// stains): each fades out over its own seconds, and the field keeps at most
// a fixed number, so a long round never piles up more; when it is full a
// new mark takes the place of the oldest, which is the most faded.
#include <cstddef>
#include <deque>

#include "engine/math/vector3.h"
#include "engine/ui/color.h"

namespace zw::render {

struct GroundMark {
    Vector3 position;    // on the ground
    float size = 1.0f;   // metres across
    float turn = 0.0f;   // radians about the up axis, so that no two look alike
    Color color;
    float born = 0.0f;     // game seconds
    float seconds = 1.0f;  // until it has faded away
    bool glows = false;
};

class GroundMarks {
public:
    explicit GroundMarks(std::size_t most) : most_(most) {}

    void add(const GroundMark& mark);
    // Forgets the marks that have faded away by `now`.
    void forget_faded(float now);
    // Its opacity at `now`: whole for the first half of its seconds, then
    // fading evenly to nothing.
    static float opacity(const GroundMark& mark, float now);

    const std::deque<GroundMark>& marks() const { return marks_; }
    std::size_t most() const { return most_; }

private:
    std::size_t most_;
    std::deque<GroundMark> marks_;  // oldest first
};

}  // namespace zw::render
