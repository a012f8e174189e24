/*
 * Checks that a materials file becomes a table of numbered rows, and that a faulty file or name is
 * answered with a message giving its place. read_materials takes JSON text and a file name, and
 * its load holds a table on success and a problem on refusal. Rows count from 1 in file order, and
 * row 0 stands for a name the table does not hold. The arena tests pass such a table to
 * arena_material_problem, which answers with an empty string when it has nothing to refuse. The
 * last test loads the content folder itself, content first and looks second.
 */
#include "render/material_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/window/window_looks.h"

namespace zw::render {
namespace {

using ::testing::HasSubstr;

// The crate gives the required fields alone and the barrel adds the optional ones, so the pair
// covers both defaults and given values. The arena tests read this text too and rely on the names
// crate and barrel, and on concrete and asphalt being absent.
constexpr const char* two_materials = R"({"materials": [
    {"name": "crate", "pattern": "planks", "color": [0.6, 0.4, 0.2], "detail": [0.3, 0.2, 0.1], "scale": 0.25},
    {"name": "barrel", "pattern": "hazard_stripes", "color": [0.7, 0.1, 0.1], "detail": [1, 0.8, 0.1],
     "scale": 0.2, "form": "drum", "glow": [0.1, 0, 0], "bob": 0.5, "halo": [1, 0.4, 0.3, 0.5],
     "halo_size": 2}]})";

TEST(MaterialTable, RowsFollowTheFileAfterThePlainRow) {
    const MaterialTableLoad load = read_materials(two_materials, "materials.json");
    ASSERT_TRUE(load.table) << load.problem;
    EXPECT_EQ(load.table->row_of("crate"), 1);
    EXPECT_EQ(load.table->row_of("barrel"), 2);
    // An unknown name and an empty one both land on row 0, so a caller gets a usable row number
    // without checking for failure first.
    EXPECT_EQ(load.table->row_of("Survivor"), 0);
    EXPECT_EQ(load.table->row_of(""), 0);
    const Material* barrel = load.table->at_row(2);
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->pattern, MaterialPattern::HazardStripes);
    EXPECT_EQ(barrel->form, MaterialForm::Drum);
    EXPECT_FLOAT_EQ(barrel->bob, 0.5f);
    EXPECT_FLOAT_EQ(barrel->halo.a, 0.5f);
    EXPECT_FLOAT_EQ(barrel->halo_size, 2.0f);
    // Row 0 has no Material behind it, and neither has a row past the end: with two materials the
    // valid rows are 1 and 2, so 3 gives null just as 0 does.
    EXPECT_EQ(load.table->at_row(0), nullptr);
    EXPECT_EQ(load.table->at_row(3), nullptr);
    // Left out, a material gives off no light of its own.
    EXPECT_FLOAT_EQ(load.table->at_row(1)->glow.r, 0.0f);
    // ...and no halo.
    EXPECT_FLOAT_EQ(load.table->at_row(1)->halo.a, 0.0f);
}

struct BadMaterial {
    const char* name;
    // One JSON object as text, spliced in as the second entry of the list.
    const char* material;
    // A part of the expected message. Some cases stop after the pointer and colon, which leaves
    // the wording of the rest free to change.
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadMaterial. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const BadMaterial& bad, std::ostream* out) { *out << bad.name; }

class MaterialRefused : public ::testing::TestWithParam<BadMaterial> {};

TEST_P(MaterialRefused, NamingThePlace) {
    // A good material named "ok" comes first, so the bad one sits at index 1 and each expected
    // pointer starts with /materials/1. It also gives the second_of_a_name case a name to clash
    // with.
    const std::string text = std::string(R"({"materials": [
        {"name": "ok", "pattern": "plain", "color": [0, 0, 0], "detail": [1, 1, 1], "scale": 1}, )") +
                             GetParam().material + "]}";
    const MaterialTableLoad load = read_materials(text, "materials.json");
    EXPECT_FALSE(load.table);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

// Each entry departs from a valid material in one respect, so the message can come from that fault
// alone. Pointers into arrays count from 0: the 1.2 in color [0, 1.2, 0] is reported at color/1,
// and a halo's fourth number, its opacity, at halo/3.
INSTANTIATE_TEST_SUITE_P(
    Materials, MaterialRefused,
    ::testing::Values(
        BadMaterial{"unknown_pattern",
                    R"({"name": "x", "pattern": "marble", "color": [0, 0, 0], "detail": [0, 0, 0], "scale": 1})",
                    "materials.json: /materials/1/pattern: no pattern is named \"marble\" (plain, asphalt,"},
        BadMaterial{"colour_above_one",
                    R"({"name": "x", "pattern": "plain", "color": [0, 1.2, 0], "detail": [0, 0, 0], "scale": 1})",
                    "materials.json: /materials/1/color/1: "},
        BadMaterial{"colour_below_zero",
                    R"({"name": "x", "pattern": "plain", "color": [0, 0, 0], "detail": [-0.01, 0, 0], "scale": 1})",
                    "materials.json: /materials/1/detail/0: "},
        BadMaterial{"colour_of_two_channels",
                    R"({"name": "x", "pattern": "plain", "color": [0, 0], "detail": [0, 0, 0], "scale": 1})",
                    "materials.json: /materials/1/color: expected an array of 3 numbers"},
        BadMaterial{"missing_detail", R"({"name": "x", "pattern": "plain", "color": [0, 0, 0], "scale": 1})",
                    "materials.json: /materials/1/detail: required field is missing"},
        BadMaterial{"missing_name", R"({"pattern": "plain", "color": [0, 0, 0], "detail": [0, 0, 0], "scale": 1})",
                    "materials.json: /materials/1/name: required field is missing"},
        BadMaterial{"scale_of_nothing",
                    R"({"name": "x", "pattern": "plain", "color": [0, 0, 0], "detail": [0, 0, 0], "scale": 0})",
                    "materials.json: /materials/1/scale: "},
        BadMaterial{"halo_of_no_size",
                    R"({"name": "x", "pattern": "plain", "color": [0, 0, 0], "detail": [0, 0, 0], "scale": 1,
                        "halo": [1, 1, 1, 0.5], "halo_size": 0})",
                    "materials.json: /materials/1/halo_size: "},
        BadMaterial{"halo_opacity_above_one",
                    R"({"name": "x", "pattern": "plain", "color": [0, 0, 0], "detail": [0, 0, 0], "scale": 1,
                        "halo": [1, 1, 1, 1.5]})",
                    "materials.json: /materials/1/halo/3"},
        BadMaterial{"unknown_form",
                    R"({"name": "x", "pattern": "plain", "color": [0, 0, 0], "detail": [0, 0, 0], "scale": 1,
                        "form": "cone"})",
                    "materials.json: /materials/1/form: is \"as_shaped\" or \"drum\", not \"cone\""},
        BadMaterial{"unknown_field",
                    R"({"name": "x", "pattern": "plain", "color": [0, 0, 0], "detail": [0, 0, 0], "scale": 1,
                        "shine": 2})",
                    "materials.json: /materials/1/shine"},
        BadMaterial{"second_of_a_name",
                    R"({"name": "ok", "pattern": "plain", "color": [0, 0, 0], "detail": [0, 0, 0], "scale": 1})",
                    "materials.json: /materials/1/name: a second material is named \"ok\""}));

TEST(MaterialTable, HoldsNoMoreRowsThanTheShadersTable) {
    std::string text = R"({"materials": [)";
    // The loop runs up to and including most_materials, one row too many: with a limit of 23 it
    // writes m0 to m23, which is 24 materials. The expected message spells out both numbers, so a
    // change of the limit has to be made there as well.
    for (std::size_t i = 0; i <= most_materials; ++i) {
        // The comma goes before each entry but the first, because JSON allows none after the last.
        if (i > 0) text += ", ";
        text += R"({"name": "m)" + std::to_string(i) +
                R"(", "pattern": "plain", "color": [0, 0, 0], "detail": [0, 0, 0], "scale": 1})";
    }
    const MaterialTableLoad load = read_materials(text + "]}", "materials.json");
    EXPECT_FALSE(load.table);
    EXPECT_THAT(load.problem, HasSubstr("materials.json: /materials: holds at most 23 materials (has 24)"));
}

TEST(ArenaMaterials, AnUnknownNameIsRefusedWhereTheArenaGivesIt) {
    const MaterialTableLoad load = read_materials(two_materials, "materials.json");
    ASSERT_TRUE(load.table);
    ArenaLayout arena;
    arena.materials.props = "crate";
    // The block names barrel itself while the arena's props name crate. Both are in the table, and
    // so the arena passes; the names left at their defaults must pass as well.
    arena.props.push_back(ArenaBlock{"Crate", {}, Vector3::one(), 0.0f, "barrel"});
    EXPECT_EQ(app::arena_material_problem(arena, *load.table), "");
    arena.props.push_back(ArenaBlock{"Barrier", {}, Vector3::one(), 0.0f, "concrete"});
    EXPECT_EQ(app::arena_material_problem(arena, *load.table),
              "arena.json: /props/1/material: no material is named \"concrete\" in materials.json");
    // Takes the concrete block away again, so that the ground is the one unknown name left and the
    // message cannot be about the prop.
    arena.props.pop_back();
    arena.materials.ground = "asphalt";
    EXPECT_EQ(app::arena_material_problem(arena, *load.table),
              "arena.json: /materials/ground: no material is named \"asphalt\" in materials.json");
}

TEST(ShippedLooks, TheContentFolderLoadsAndTheArenaFindsItsMaterials) {
    const GameContentLoad content = load_game_content(default_content_folder());
    ASSERT_TRUE(content.content) << content.problem;
    // The looks are checked against the arena just loaded, so the content has to load first; the
    // assertion above stops the test before a missing one is dereferenced.
    const app::WindowLooksLoad looks = app::load_window_looks(default_content_folder(), content.content->arena);
    EXPECT_TRUE(looks.looks) << looks.problem;
}

}  // namespace
}  // namespace zw::render
