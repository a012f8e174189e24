#pragma once
// The materials the 3D view paints shapes with, read from content: each
// names one of the patterns the world's fragment shader works out (no image
// files), its two colours and the size its pattern repeats at. A renderer
// wears one through its mesh's name; one no material is named after is
// painted plain, in its own colour.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/color.h"

namespace zw::render {

// The patterns the shader knows, in the order its table numbers them.
enum class MaterialPattern {
    Plain, Asphalt, Concrete, Planks, HazardStripes, Metal, Opening, Burnt, Cloth, CrossBadge, CoinBadge, Toxic
};

inline constexpr std::array<std::string_view, 12> pattern_names{
    "plain", "asphalt", "concrete", "planks", "hazard_stripes", "metal", "opening", "burnt", "cloth", "cross_badge",
    "coin_badge", "toxic"};

// How a capsule wearing the material is drawn: round ends, or a drum's flat ones.
enum class MaterialForm { AsShaped, Drum };

struct Material {
    std::string name;
    MaterialPattern pattern = MaterialPattern::Plain;
    Color color;
    Color detail;
    float scale = 1.0f;  // metres the pattern repeats over
    Color glow{0.0f, 0.0f, 0.0f, 1.0f};  // light of its own, black for none
    float bob = 0.0f;    // metres it bobs up and down (a pickup on the ground), turning as it goes
    // A soft glow drawn round the shape, so that it is spotted from afar (a
    // pickup); an opacity of 0 for none.
    Color halo{0.0f, 0.0f, 0.0f, 0.0f};
    float halo_size = 1.5f;  // metres across
    MaterialForm form = MaterialForm::AsShaped;
};

// As many as the shader's table holds; row 0 stays plain for everything unnamed.
inline constexpr std::size_t most_materials = 23;

class MaterialTable {
public:
    const std::vector<Material>& materials() const { return materials_; }
    // The shader's row of the material named `name`: 0 (plain) when there is none.
    int row_of(std::string_view name) const;
    const Material* find(std::string_view name) const;
    const Material* at_row(int row) const;
    // False, and nothing changes, when a material of its name is there already.
    bool add(Material material);

private:
    std::vector<Material> materials_;
};

struct MaterialTableLoad {
    std::optional<MaterialTable> table;
    std::string problem;  // "file: /pointer: what is wrong" when there is no table
};

MaterialTableLoad read_materials(const std::string& text, const std::string& file);
MaterialTableLoad load_materials(const std::filesystem::path& content_folder);

}  // namespace zw::render
