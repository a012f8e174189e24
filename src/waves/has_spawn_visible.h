#pragma once
// A spawn point, whose visibility is that of its marker.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "waves/spawn_render_obj.h"

namespace zw {

class HasSpawnVisible : public Cloneable<HasSpawnVisible> {
public:
    Ref<SpawnRenderObj> render;

    // A point whose marker is gone cannot be seen.
    bool IsSpawnVisible() const { return render && render->is_visible; }

    void remap_clone_links(const CloneMap& map) override { map(render); }
};

}  // namespace zw
