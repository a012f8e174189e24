/*
 * Reads the materials file into a table and looks materials up by name or by shader row. Loading
 * passes from file to text to JSON to one Material at a time, and stops at the first problem,
 * returning its message in place of a table. One JsonFields is shared by the whole read and holds
 * that message. Rows count from 1, since 0 is kept for the plain look, so a row is a vector index
 * plus one.
 */
#include "render/material_table.h"

#include <algorithm>

#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"
#include "render/look_color.h"

namespace zw::render {
namespace {

using Json = nlohmann::json;

constexpr const char* materials_file = "materials.json";
constexpr Range scale_range = from_to(0.05, 20.0);
constexpr Range bob_range = from_to(0.0, 1.0);
constexpr Range halo_size_range = above_to(0.0, 5.0);

// An unknown name fails with the list of known ones, so whoever edits the content sees the
// choices.
bool read_pattern(JsonFields& fields, const Json& item, const std::string& at, MaterialPattern& out) {
    std::string name;
    if (!fields.read(item, at, "pattern", name, Need::Required)) return false;
    const auto found = std::find(pattern_names.begin(), pattern_names.end(), name);
    if (found == pattern_names.end()) {
        std::string known;
        for (std::string_view each : pattern_names) known += (known.empty() ? "" : ", ") + std::string(each);
        return fields.fail(pointer_to(at, "pattern"), "no pattern is named \"" + name + "\" (" + known + ")");
    }
    // The position in `pattern_names` becomes the enum value, so both lists must keep the same
    // order: "planks" is at index 3, and Planks is 3.
    out = static_cast<MaterialPattern>(found - pattern_names.begin());
    return true;
}

bool read_form(JsonFields& fields, const Json& item, const std::string& at, MaterialForm& out) {
    // This default survives when the optional field is missing, so absence and "as_shaped" take
    // the same branch.
    std::string form = "as_shaped";
    if (!fields.read(item, at, "form", form, Need::Optional)) return false;
    if (form == "as_shaped") {
        out = MaterialForm::AsShaped;
    } else if (form == "drum") {
        out = MaterialForm::Drum;
    } else {
        return fields.fail(pointer_to(at, "form"), "is \"as_shaped\" or \"drum\", not \"" + form + "\"");
    }
    return true;
}

// The checks are chained with &&, so the first failure ends the reading and later fields keep
// their defaults. On false the material may be half filled, and the caller drops it. A new field
// has to be added to the list of allowed keys as well as to the chain.
bool read_material(JsonFields& fields, const Json& item, const std::string& at, Material& material) {
    if (!fields.check_object(item, at, {"name", "pattern", "color", "detail", "scale", "glow", "bob", "form", "halo",
                                              "halo_size"}) ||
        !fields.read(item, at, "name", material.name, Need::Required)) {
        return false;
    }
    // An empty name would be matched by row_of(""), which otherwise gives the plain row 0.
    if (material.name.empty()) return fields.fail(pointer_to(at, "name"), "must not be empty");
    return read_pattern(fields, item, at, material.pattern) &&
           read_look_color(fields, item, at, "color", material.color, Need::Required) &&
           read_look_color(fields, item, at, "detail", material.detail, Need::Required) &&
           fields.read(item, at, "scale", material.scale, Need::Required, scale_range) &&
           read_look_color(fields, item, at, "glow", material.glow, Need::Optional) &&
           fields.read(item, at, "bob", material.bob, Need::Optional, bob_range) &&
           read_look_color(fields, item, at, "halo", material.halo, Need::Optional, Opacity::Allowed) &&
           fields.read(item, at, "halo_size", material.halo_size, Need::Optional, halo_size_range) &&
           read_form(fields, item, at, material.form);
}

}  // namespace

// A linear search, short because a loaded table holds at most `most_materials` entries. The first
// material in the file gets row 1.
int MaterialTable::row_of(std::string_view name) const {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i].name == name) return static_cast<int>(i) + 1;
    }
    return 0;
}

const Material* MaterialTable::find(std::string_view name) const { return at_row(row_of(name)); }

// Row 0 gives null, as does a row past the end, so find() yields null for an unknown name. The
// pointer leads into the vector, and a later add() may invalidate it.
const Material* MaterialTable::at_row(int row) const {
    if (row <= 0 || static_cast<std::size_t>(row) > materials_.size()) return nullptr;
    return &materials_[static_cast<std::size_t>(row) - 1];
}

bool MaterialTable::add(Material material) {
    if (find(material.name) != nullptr) return false;
    materials_.push_back(std::move(material));
    return true;
}

MaterialTableLoad read_materials(const std::string& text, const std::string& file) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    const Json* list = nullptr;
    // The order matters: `root` is tested before it is dereferenced, and `list` is set by the last
    // call before the code below uses it.
    if (!root || !fields.check_object(*root, "", {"materials"}) ||
        !fields.read_array(*root, "", "materials", list, Need::Required)) {
        return {std::nullopt, fields.error()};
    }
    // Checked before any material is read, because a row beyond the limit would have no place in
    // the shader's table.
    if (list->size() > most_materials) {
        fields.fail("/materials", "holds at most " + std::to_string(most_materials) + " materials (has " +
                                      std::to_string(list->size()) + ")");
        return {std::nullopt, fields.error()};
    }
    MaterialTable table;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = pointer_to("/materials", i);
        Material material;
        if (!read_material(fields, (*list)[i], at, material)) return {std::nullopt, fields.error()};
        // Copied before the move below, since the message for a duplicate still needs the name.
        const std::string name = material.name;
        if (!table.add(std::move(material))) {
            fields.fail(pointer_to(at, "name"), "a second material is named \"" + name + "\"");
            return {std::nullopt, fields.error()};
        }
    }
    return {std::move(table), ""};
}

// A file that can't be read gives the same kind of result as bad content: no table, and a problem
// that starts with the file name.
MaterialTableLoad load_materials(const std::filesystem::path& content_folder) {
    const ContentFileRead read = read_content_file(content_folder / materials_file);
    if (!read.text) return {std::nullopt, std::string(materials_file) + ": " + read.problem};
    return read_materials(*read.text, materials_file);
}

}  // namespace zw::render
