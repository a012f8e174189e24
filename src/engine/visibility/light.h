#pragma once
// A light of the scene: its colour and strength. Switching the component
// off puts the light out.
#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace zw {

class Light : public Cloneable<Light> {
public:
    Color color;
    float intensity = 1.0f;
};

}  // namespace zw
