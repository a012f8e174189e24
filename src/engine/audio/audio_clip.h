#pragma once
// A sound as the game refers to it: the asset's name and how long it plays.
// Clips are small values; the backend looks the sound data up by name.
#include <string>

namespace zw {

struct AudioClip {
    std::string name;
    float length_seconds = 0.0f;

    bool operator==(const AudioClip&) const = default;
};

}  // namespace zw
