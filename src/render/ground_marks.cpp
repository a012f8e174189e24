/*
 * Keeps a bounded queue of marks and works out their fading on demand from their age, so no
 * opacity is stored.
 */
#include "render/ground_marks.h"

#include <algorithm>

namespace zw::render {

void GroundMarks::add(const GroundMark& mark) {
    // With room for none, the loop below would pop from an empty deque.
    if (most_ == 0) return;
    while (marks_.size() >= most_) marks_.pop_front();
    marks_.push_back(mark);
}

void GroundMarks::forget_faded(float now) {
    std::erase_if(marks_, [now](const GroundMark& mark) { return opacity(mark, now) <= 0.0f; });
}

float GroundMarks::opacity(const GroundMark& mark, float now) {
    const float age = now - mark.born;
    const float half = mark.seconds / 2.0f;
    if (age <= half) return 1.0f;
    return std::clamp(1.0f - (age - half) / half, 0.0f, 1.0f);
}

}  // namespace zw::render
