/*
 * Holds one sampled frame beside the previous frame's held keys, and answers axis reads from that
 * sample.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/log/log.h"

namespace zw {

void Input::begin_frame() {
    // Saved before the reset below; otherwise every key still held would read as newly pressed.
    previous_held_ = std::move(current_.held_keys);
    current_ = InputFrame{};
    if (provider_) provider_->sample(current_);
}

float Input::get_axis(std::string_view name) const {
    if (std::find(known_axes.begin(), known_axes.end(), name) == known_axes.end()) {
        // insert() reports true only for a name's first insertion.
        if (reported_axes_.insert(std::string(name)).second) {
            log::warning("input: unknown axis \"" + std::string(name) + "\" reads 0");
        }
        return 0.0f;
    }
    const auto found = current_.axes.find(name);
    return found == current_.axes.end() ? 0.0f : found->second;
}

}  // namespace zw
