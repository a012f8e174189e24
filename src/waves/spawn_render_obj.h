#pragma once
// The marker of a spawn point: it knows whether any camera sees it now.
#include "engine/scene/component.h"

namespace zw {

class SpawnRenderObj : public Cloneable<SpawnRenderObj> {
public:
    bool is_visible = false;

    void on_became_visible() override { is_visible = true; }
    void on_became_invisible() override { is_visible = false; }
};

}  // namespace zw
