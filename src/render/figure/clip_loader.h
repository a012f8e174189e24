#pragma once
// Reads a clip file of content/clips/ against the skeleton and the
// controller it names: every state of every layer gets a clip as long as
// the state (a clip never moves an event or a state's length), and only
// bones of the skeleton are keyed. Anything else is refused as
// "file: /pointer: what".
#include <memory>
#include <string>
#include <string_view>

#include "render/figure/clip.h"
#include "render/figure/skeleton.h"

namespace zw {
class AnimatorController;
}

namespace zw::render {

struct ClipSetLoad {
    std::shared_ptr<const ClipSet> clips;
    std::string problem;
};

// The controller file the clip file names ("controller"), or the problem.
struct ClipTarget {
    std::string controller;
    std::string problem;
};
ClipTarget clip_target(const std::string& file, std::string_view text);

ClipSetLoad read_clip_set(const std::string& file, std::string_view text, const Skeleton& skeleton,
                          const AnimatorController& controller);

// A clip is as long as its state to within this many seconds.
inline constexpr float clip_length_tolerance = 1e-4f;

}  // namespace zw::render
