#pragma once
// A light of the scene: its colour and strength. Switching the component
// off puts the light out.
#include "platform/scene/component.h"
#include "platform/ui/color.h"

namespace zw {

class Light : public Cloneable<Light> {
public:
    Color color;
    float intensity = 1.0f;
};

}  // namespace zw
