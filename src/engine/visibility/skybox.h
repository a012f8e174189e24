#pragma once
// What the camera sees where nothing is drawn: a sky material, shaded from
// the top of the view to the horizon.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace zw {

struct SkyMaterial {
    std::string name;
    Color top;
    Color horizon;

    bool operator==(const SkyMaterial&) const = default;
};

class Skybox : public Cloneable<Skybox> {
public:
    SkyMaterial material;
};

}  // namespace zw
