/*
 * Checks how the JSON that hangs decorative pieces on arena shapes is read and refused. A text
 * goes through read_dressing, which gives either a dressing that is looked up by host name or a
 * problem that names the place in the file. Whether the hosts and materials exist is a second
 * step, app::dressing_problem, which needs the arena and the material table as well. The sound
 * text below serves both the reading test and that second check, so a change to its order or names
 * shifts the paths expected there.
 */
#include "render/dressing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/window/window_looks.h"

namespace zw::render {
namespace {

using ::testing::HasSubstr;

// The first piece leaves out its shape and the other optional fields, to show the defaults. The
// fence has 25 copies 2.5 apart, and 24 steps from x = -30 end at x = 30.
constexpr const char* lamp_and_fence = R"({"dressing": [
    {"on": ["Lamp 1", "Lamp 2"], "pieces": [
        {"at": [1, 2.4, 0], "size": [0.8, 0.2, 0.4], "material": "metal"},
        {"shape": "sphere", "at": [1, 2.2, 0], "size": [0.3, 0.3, 0.3], "turn": [0, 0, 30], "material": "glass"}]},
    {"on": ["Wall"], "pieces": [
        {"shape": "cylinder", "at": [-30, 2.7, 0], "size": [0.1, 1.4, 0.1], "material": "metal", "count": 25,
         "step": [2.5, 0, 0], "from_graphics": "medium"}]}]})";

TEST(Dressing, EveryHostNamedGetsTheEntrysPiecesInOrder) {
    const DressingLoad load = read_dressing(lamp_and_fence, "dressing.json");
    ASSERT_TRUE(load.dressing) << load.problem;
    // Both lamps are named by one entry, so each must find the same two pieces, in file order.
    for (const char* lamp : {"Lamp 1", "Lamp 2"}) {
        const std::vector<DressingPiece>* pieces = load.dressing->on(lamp);
        ASSERT_NE(pieces, nullptr) << lamp;
        // The size is asserted, not just expected, because the lines below index into the vector.
        ASSERT_EQ(pieces->size(), 2u);
        EXPECT_EQ((*pieces)[0].shape, DressingShape::Box);
        EXPECT_EQ((*pieces)[0].material, "metal");
        // Left out: one copy, unturned, drawn at every graphics level.
        EXPECT_EQ((*pieces)[0].count, 1);
        EXPECT_FLOAT_EQ((*pieces)[0].turn.z, 0.0f);
        EXPECT_EQ((*pieces)[0].least_detail, ShadingDetail::Low);
        EXPECT_EQ((*pieces)[1].shape, DressingShape::Sphere);
        EXPECT_FLOAT_EQ((*pieces)[1].turn.z, 30.0f);
    }
    const std::vector<DressingPiece>* fence = load.dressing->on("Wall");
    ASSERT_NE(fence, nullptr);
    ASSERT_EQ(fence->size(), 1u);
    EXPECT_EQ((*fence)[0].shape, DressingShape::Cylinder);
    EXPECT_EQ((*fence)[0].count, 25);
    EXPECT_FLOAT_EQ((*fence)[0].step.x, 2.5f);
    EXPECT_EQ((*fence)[0].least_detail, ShadingDetail::Medium);
    // A host is matched by its whole name and by case: "Lamp" only begins a known name and "wall"
    // differs in its first letter. A host without pieces gives null, not an empty list.
    EXPECT_EQ(load.dressing->on("Lamp"), nullptr);
    EXPECT_EQ(load.dressing->on("wall"), nullptr);
}

// One entry that must be refused, and what the refusal must say.
struct BadDressing {
    // Becomes the last part of the test's name, so it must be unique here and hold only letters,
    // digits and underscores.
    const char* name;
    // A whole JSON object, placed second in the list; its paths therefore begin with /dressing/1.
    const char* entry;
    // Need only be a part of the message. Cases that end in a colon and a space pin down the place
    // and leave the wording of the reason free.
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the struct as raw bytes.
void PrintTo(const BadDressing& bad, std::ostream* out) { *out << bad.name; }

// Adds nothing of its own; it ties the cases below to the test body.
class DressingRefused : public ::testing::TestWithParam<BadDressing> {};

TEST_P(DressingRefused, NamingThePlace) {
    // A sound entry comes first, so the index 1 in each expected path proves that the reader
    // counts entries and blames the right one. The closing brackets are added after the case's
    // text, which must not bring its own.
    const std::string text = std::string(R"({"dressing": [
        {"on": ["Wall"], "pieces": [{"at": [0, 0, 0], "size": [1, 1, 1], "material": "metal"}]}, )") +
                             GetParam().entry + "]}";
    const DressingLoad load = read_dressing(text, "dressing.json");
    // One bad entry refuses the whole file; the sound entry before it is not handed out by itself.
    EXPECT_FALSE(load.dressing);
    EXPECT_THAT(load.problem, HasSubstr(GetParam().problem));
}

// Where a list holds the fault, the path goes down to the element: a height of 0 in "size" is
// reported at size/1, and 41 in "at" at at/1. An unknown field is looked for only at the piece
// that holds it. The function at the end names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Entries, DressingRefused,
    ::testing::Values(
        BadDressing{"no_hosts", R"({"on": [], "pieces": []})", "dressing.json: /dressing/1/on: names no shape"},
        BadDressing{"host_not_a_name", R"({"on": ["Wall", 3], "pieces": []})",
                    "dressing.json: /dressing/1/on/1: expected the name of a wall, prop or detail"},
        BadDressing{"missing_pieces", R"({"on": ["Wall"]})", "dressing.json: /dressing/1/pieces: required field is missing"},
        BadDressing{"missing_size", R"({"on": ["Wall"], "pieces": [{"at": [0, 0, 0], "material": "metal"}]})",
                    "dressing.json: /dressing/1/pieces/0/size: required field is missing"},
        BadDressing{"missing_material", R"({"on": ["Wall"], "pieces": [{"at": [0, 0, 0], "size": [1, 1, 1]}]})",
                    "dressing.json: /dressing/1/pieces/0/material: required field is missing"},
        BadDressing{"size_of_nothing",
                    R"({"on": ["Wall"], "pieces": [{"at": [0, 0, 0], "size": [1, 0, 1], "material": "metal"}]})",
                    "dressing.json: /dressing/1/pieces/0/size/1: "},
        BadDressing{"far_from_its_host",
                    R"({"on": ["Wall"], "pieces": [{"at": [0, 41, 0], "size": [1, 1, 1], "material": "metal"}]})",
                    "dressing.json: /dressing/1/pieces/0/at/1: "},
        BadDressing{"unknown_shape",
                    R"({"on": ["Wall"], "pieces": [{"shape": "cone", "at": [0, 0, 0], "size": [1, 1, 1],
                        "material": "metal"}]})",
                    "dressing.json: /dressing/1/pieces/0/shape: is \"box\", \"sphere\" or \"cylinder\", not \"cone\""},
        BadDressing{"copies_without_a_step",
                    R"({"on": ["Wall"], "pieces": [{"at": [0, 0, 0], "size": [1, 1, 1], "material": "metal",
                        "count": 3}]})",
                    "dressing.json: /dressing/1/pieces/0/step: is needed where there are several copies"},
        BadDressing{"too_many_copies",
                    R"({"on": ["Wall"], "pieces": [{"at": [0, 0, 0], "size": [1, 1, 1], "material": "metal",
                        "count": 401, "step": [0.1, 0, 0]}]})",
                    "dressing.json: /dressing/1/pieces/0/count: "},
        BadDressing{"unknown_level",
                    R"({"on": ["Wall"], "pieces": [{"at": [0, 0, 0], "size": [1, 1, 1], "material": "metal",
                        "from_graphics": "ultra"}]})",
                    "dressing.json: /dressing/1/pieces/0/from_graphics: is \"low\", \"medium\" or \"high\""},
        BadDressing{"unknown_field",
                    R"({"on": ["Wall"], "pieces": [{"at": [0, 0, 0], "size": [1, 1, 1], "material": "metal",
                        "collides": true}]})",
                    "dressing.json: /dressing/1/pieces/0"}),
    [](const ::testing::TestParamInfo<BadDressing>& param) { return std::string(param.param.name); });

// The text reads without a problem by itself; only the comparison with the other two files can
// turn it down.
TEST(DressingChecks, AHostTheArenaLacksOrAnUnknownMaterialIsRefusedWhereTheFileGivesIt) {
    const DressingLoad load = read_dressing(lamp_and_fence, "dressing.json");
    ASSERT_TRUE(load.dressing) << load.problem;
    const MaterialTableLoad materials = read_materials(R"({"materials": [
        {"name": "metal", "pattern": "metal", "color": [0.3, 0.3, 0.3], "detail": [0.4, 0.2, 0.1], "scale": 1},
        {"name": "glass", "pattern": "plain", "color": [1, 1, 0.8], "detail": [1, 1, 0.8], "scale": 1}]})",
                                                       "materials.json");
    ASSERT_TRUE(materials.table) << materials.problem;
    ArenaLayout arena;
    // The arena has the wall and the first lamp but not the second, so the path must lead to on/1
    // of the first entry.
    arena.walls.push_back(ArenaBlock{"Wall", {}, Vector3::one(), 0.0f, {}});
    arena.details.push_back(ArenaBlock{"Lamp 1", {}, Vector3::one(), 0.0f, {}});
    EXPECT_EQ(app::dressing_problem(*load.dressing, arena, *materials.table),
              "dressing.json: /dressing/0/on/1: no wall, prop or detail of arena.json is named \"Lamp 2\"");
    // With this prop, walls, details and props each supply one host, which shows that all three
    // lists are searched.
    arena.props.push_back(ArenaBlock{"Lamp 2", {}, Vector3::one(), 0.0f, {}});
    EXPECT_EQ(app::dressing_problem(*load.dressing, arena, *materials.table), "");
    // The same table without glass. Metal still resolves, so the first piece passes and the report
    // falls on the second, pieces/1.
    const MaterialTableLoad no_glass = read_materials(R"({"materials": [
        {"name": "metal", "pattern": "metal", "color": [0.3, 0.3, 0.3], "detail": [0.4, 0.2, 0.1], "scale": 1}]})",
                                                      "materials.json");
    ASSERT_TRUE(no_glass.table) << no_glass.problem;
    EXPECT_EQ(app::dressing_problem(*load.dressing, arena, *no_glass.table),
              "dressing.json: /dressing/0/pieces/1/material: no material is named \"glass\" in materials.json");
}

}  // namespace
}  // namespace zw::render
