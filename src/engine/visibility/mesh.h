#pragma once
// A look a renderer can wear. Our renderer draws shapes, not modelled
// meshes, so a mesh is its name and the colour its shape is drawn in.
#include <string>

#include "engine/ui/color.h"

namespace zw {

struct Mesh {
    std::string name;
    Color color;

    bool operator==(const Mesh&) const = default;
};

}  // namespace zw
