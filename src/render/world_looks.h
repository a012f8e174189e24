#pragma once
// Everything the 3D view reads from content about how the world looks:
// the materials shapes wear, the looks of the particle effects and the
// dressing put on the arena's shapes.
#include <filesystem>
#include <optional>
#include <string>

#include "render/dressing.h"
#include "render/effect_looks.h"
#include "render/material_table.h"

namespace zw::render {

struct WorldLooks {
    MaterialTable materials;
    EffectLooks effects;
    Dressing dressing;
};

struct WorldLooksLoad {
    std::optional<WorldLooks> looks;
    std::string problem;  // "file: /pointer: what is wrong" when there are none
};

WorldLooksLoad load_world_looks(const std::filesystem::path& content_folder);

}  // namespace zw::render
