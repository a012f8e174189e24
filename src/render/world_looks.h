#pragma once
// Everything the 3D view reads from content about how the world looks:
// the materials shapes wear and the looks of the particle effects.
#include <filesystem>
#include <optional>
#include <string>

#include "render/effect_looks.h"
#include "render/material_table.h"

namespace zw::render {

struct WorldLooks {
    MaterialTable materials;
    EffectLooks effects;
};

struct WorldLooksLoad {
    std::optional<WorldLooks> looks;
    std::string problem;  // "file: /pointer: what is wrong" when there are none
};

WorldLooksLoad load_world_looks(const std::filesystem::path& content_folder);

}  // namespace zw::render
