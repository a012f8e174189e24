#pragma once
// Reads the skeleton (content/figures/skeleton.json) and figure files
// against it. Anything that cannot be drawn is refused as
// "file: /pointer: what": a bone the skeleton lacks, a part bound to no
// bone, a paint or group no one declared, a number out of its range.
#include <memory>
#include <string>
#include <string_view>

#include "render/figure/figure.h"

namespace zw::render {

struct SkeletonLoad {
    std::shared_ptr<const Skeleton> skeleton;
    std::string problem;
};

struct FigureLoad {
    std::shared_ptr<const Figure> figure;
    std::string problem;
};

SkeletonLoad read_skeleton(const std::string& file, std::string_view text);
FigureLoad read_figure(const std::string& file, std::string_view text, std::shared_ptr<const Skeleton> skeleton);

// Most bones a skeleton may have: the vertex shader reads them per instance.
inline constexpr int most_bones = 32;

}  // namespace zw::render
