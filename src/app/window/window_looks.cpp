/*
 * Loads the looks from the content folder and hands them on only once the names checked here are
 * found. Each check returns its first problem as text, with the file and the pointer to the entry,
 * or empty text when it finds none. load_window_looks runs the checks in turn and stops at the
 * first problem, so a caller learns of one at a time.
 */
#include "app/window/window_looks.h"

#include <algorithm>

namespace zw::app {

std::string arena_material_problem(const ArenaLayout& arena, const render::MaterialTable& materials) {
    for (const NamedMaterial& named : named_materials(arena)) {
        if (materials.find(named.name) == nullptr) {
            return "arena.json: " + named.pointer + ": no material is named \"" + named.name + "\" in materials.json";
        }
    }
    return {};
}

namespace {

// The name must match exactly, and a block in any of the three lists will do.
bool arena_has(const ArenaLayout& arena, const std::string& name) {
    auto named = [&name](const ArenaBlock& block) { return block.name == name; };
    return std::any_of(arena.walls.begin(), arena.walls.end(), named) ||
           std::any_of(arena.props.begin(), arena.props.end(), named) ||
           std::any_of(arena.details.begin(), arena.details.end(), named);
}

}  // namespace

std::string dressing_problem(const render::Dressing& dressing, const ArenaLayout& arena,
                             const render::MaterialTable& materials) {
    // All hosts are checked before any material, so a missing host is reported first even when a
    // material is missing as well.
    for (const render::DressingName& host : dressing.hosts()) {
        if (!arena_has(arena, host.name)) {
            return "dressing.json: " + host.pointer + ": no wall, prop or detail of arena.json is named \"" + host.name +
                   "\"";
        }
    }
    for (const render::DressingName& material : dressing.materials()) {
        if (materials.find(material.name) == nullptr) {
            return "dressing.json: " + material.pointer + ": no material is named \"" + material.name +
                   "\" in materials.json";
        }
    }
    return {};
}

std::string trail_problem(const render::EffectLooks& effects, const render::MaterialTable& materials) {
    for (std::size_t i = 0; i < effects.trails().size(); ++i) {
        const std::string& worn = effects.trails()[i].worn;
        if (materials.find(worn) == nullptr) {
            // The index counts from 0: a missing material in the second trail reads
            // "/trails/1/worn".
            return "effects.json: /trails/" + std::to_string(i) + "/worn: no material is named \"" + worn +
                   "\" in materials.json";
        }
    }
    return {};
}

WindowLooksLoad load_window_looks(const std::filesystem::path& content_folder, const ArenaLayout& arena) {
    render::WorldLooksLoad load = render::load_world_looks(content_folder);
    // This has to come first, since the checks below reach into load.looks.
    if (!load.looks) return {std::nullopt, load.problem};
    if (std::string problem = arena_material_problem(arena, load.looks->materials); !problem.empty()) {
        return {std::nullopt, std::move(problem)};
    }
    if (std::string problem = trail_problem(load.looks->effects, load.looks->materials); !problem.empty()) {
        return {std::nullopt, std::move(problem)};
    }
    if (std::string problem = dressing_problem(load.looks->dressing, arena, load.looks->materials); !problem.empty()) {
        return {std::nullopt, std::move(problem)};
    }
    // The looks are moved out last, because the checks above still read them in place.
    return {std::move(load.looks), ""};
}

}  // namespace zw::app
