/*
 * Loads the materials, effect looks and dressing from the content folder in turn and hands them
 * back as one value. The first load that fails ends the work, and its problem is returned without
 * any looks, so a caller gets either all three or none.
 */
#include "render/world_looks.h"

namespace zw::render {

WorldLooksLoad load_world_looks(const std::filesystem::path& content_folder) {
    MaterialTableLoad materials = load_materials(content_folder);
    if (!materials.table) return {std::nullopt, materials.problem};
    EffectLooksLoad effects = load_effect_looks(content_folder);
    if (!effects.looks) return {std::nullopt, effects.problem};
    DressingLoad dressing = load_dressing(content_folder);
    if (!dressing.dressing) return {std::nullopt, dressing.problem};
    // The checks above make each dereference valid, and the parts are moved out because the local
    // load results end here.
    return {WorldLooks{std::move(*materials.table), std::move(*effects.looks), std::move(*dressing.dressing)}, ""};
}

}  // namespace zw::render
