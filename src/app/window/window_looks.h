#pragma once
// The window's looks of the world, read from the content folder and checked
// against the arena: a material the arena names must be in materials.json,
// and the dressing must be put on the arena's own shapes, in its materials.
#include <filesystem>
#include <optional>
#include <string>

#include "render/world_looks.h"
#include "scenes/game_content.h"

namespace zw::app {

// "arena.json: /pointer: what" for the first material the arena names that
// the table lacks, or empty when it has them all.
std::string arena_material_problem(const ArenaLayout& arena, const render::MaterialTable& materials);

// "dressing.json: /pointer: what" for the first piece put on a shape the
// arena lacks or painted in a material the table lacks, or empty.
std::string dressing_problem(const render::Dressing& dressing, const ArenaLayout& arena,
                             const render::MaterialTable& materials);

// "effects.json: /trails/i/worn: what" for the first trail following a
// material the table lacks, or empty.
std::string trail_problem(const render::EffectLooks& effects, const render::MaterialTable& materials);

struct WindowLooksLoad {
    std::optional<render::WorldLooks> looks;
    std::string problem;
};

WindowLooksLoad load_window_looks(const std::filesystem::path& content_folder, const ArenaLayout& arena);

}  // namespace zw::app
