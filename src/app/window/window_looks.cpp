#include "app/window/window_looks.h"

namespace zw::app {

std::string arena_material_problem(const ArenaLayout& arena, const render::MaterialTable& materials) {
    for (const NamedMaterial& named : named_materials(arena)) {
        if (materials.find(named.name) == nullptr) {
            return "arena.json: " + named.pointer + ": no material is named \"" + named.name + "\" in materials.json";
        }
    }
    return {};
}

WindowLooksLoad load_window_looks(const std::filesystem::path& content_folder, const ArenaLayout& arena) {
    render::WorldLooksLoad load = render::load_world_looks(content_folder);
    if (!load.looks) return {std::nullopt, load.problem};
    if (std::string problem = arena_material_problem(arena, load.looks->materials); !problem.empty()) {
        return {std::nullopt, std::move(problem)};
    }
    return {std::move(load.looks), ""};
}

}  // namespace zw::app
