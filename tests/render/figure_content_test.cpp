/*
 * Holds the shipped figure content to its own rules, then feeds the readers small broken documents
 * and compares the whole error text. The shipped half loads the library from the content folder
 * afresh in each test and sets it against the animator controllers, against itself for repeated
 * meshes, and against the meshes built from it. The refusal half touches no content file: its JSON
 * stands here as strings, read against a two-bone skeleton and a two-state controller, so those
 * two decide which names and lengths count as wrong.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/animation/controller_loader.h"
#include "render/figure/clip_loader.h"
#include "render/figure/figure_library.h"
#include "render/figure/figure_loader.h"
#include "render/figure/figure_mesh.h"
#include "scenes/animation_methods.h"

namespace zw::render {
namespace {

// The build must define ZW_CONTENT_DIR as the path of the content folder; the shipped tests read
// from it.
const std::filesystem::path content{ZW_CONTENT_DIR};

// Controllers of panels and popups: widgets, no figure enters their states.
const std::set<std::string> widget_controllers{"end_game_panel.json", "exp_popup.json",    "lose_panel.json",
                                               "menu_canvas.json",    "money_popup.json",  "pause_panel.json",
                                               "shop_canvas.json"};

// Shared set-up for the tests that read shipped content. GoogleTest calls SetUpTestSuite once,
// before the first of them, so the animation methods are registered by the time a controller is
// loaded.
class ShippedFigures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { register_game_animation_methods(); }
};

TEST_F(ShippedFigures, LoadAndEveryFigureControllerHasItsClips) {
    const FigureLibraryLoad load = load_figure_library(content);
    ASSERT_NE(load.library, nullptr) << load.problem;
    for (const auto& entry : std::filesystem::directory_iterator(content / "animators")) {
        const std::string name = entry.path().filename().string();
        // Whatever lies in the animators folder and is not listed as a widget must have clips. A
        // new panel's controller therefore has to join that list, or this test fails on it.
        if (widget_controllers.contains(name)) continue;
        EXPECT_NE(load.library->clips_for(name), nullptr) << name << " has no clip file in content/clips/";
    }
}

// The controllers' own numbers, read again here: a clip never lasts other
// than the state it serves, and no state goes without a clip.
TEST_F(ShippedFigures, EveryStateOfEveryLayerHasAClipAsLongAsTheState) {
    const FigureLibraryLoad load = load_figure_library(content);
    ASSERT_NE(load.library, nullptr) << load.problem;
    for (const auto& set : load.library->clip_sets) {
        // The controller is parsed again from its own file, so the lengths and loop flags compared
        // below come from the source and not from what the library kept.
        const ControllerLoad controller = load_animator_controller(content / "animators" / set->controller);
        ASSERT_TRUE(controller.ok()) << controller.error;
        // Layers and states are matched by index, so clip sets must keep the controller's order.
        // The equal sizes have to be asserted, not just expected, because the loops index the
        // controller's lists with the clip set's counters.
        ASSERT_EQ(set->layers.size(), controller.controller->layers.size()) << set->controller;
        for (std::size_t layer = 0; layer < set->layers.size(); ++layer) {
            const AnimatorLayer& authored = controller.controller->layers[layer];
            ASSERT_EQ(set->layers[layer].states.size(), authored.states.size()) << set->controller << " " << authored.name;
            for (std::size_t state = 0; state < authored.states.size(); ++state) {
                const StateClip& clip = set->layers[layer].states[state];
                EXPECT_EQ(clip.state, authored.states[state].name);
                // One state can hold several clips, as a blend does, and each must match the
                // state's length and loop flag, whichever of them is playing.
                for (const Clip& each : clip.clips) {
                    EXPECT_NEAR(each.length, authored.states[state].length, 1e-4f)
                        << set->controller << " " << authored.name << "/" << clip.state;
                    EXPECT_EQ(each.loop, authored.states[state].loop);
                }
            }
        }
    }
}

TEST_F(ShippedFigures, EveryLookIsWornByOneFigureOnly) {
    const FigureLibraryLoad load = load_figure_library(content);
    ASSERT_NE(load.library, nullptr) << load.problem;
    std::set<std::string> meshes;
    for (const auto& figure : load.library->figures) {
        // Inserting into the set gives false for a mesh name already there, so a repeat is caught
        // both between two figures and within one figure's looks, and the message names the mesh.
        for (const FigureLook& look : figure->looks) EXPECT_TRUE(meshes.insert(look.mesh).second) << look.mesh;
    }
}

// Starts inside out, low above high, so the first vertex sets both corners: an x of 0.2 gives
// min(1e9, 0.2) and max(-1e9, 0.2), both 0.2. A mesh without vertices would leave it inside out.
struct MeshBox {
    Vector3 low{1e9f, 1e9f, 1e9f};
    Vector3 high{-1e9f, -1e9f, -1e9f};
};

// Takes the vertices where the mesh has them, with no pose applied, so the boxes compare the
// figures at rest.
MeshBox box_of(const FigureMeshData& mesh) {
    MeshBox box;
    for (const FigureVertex& vertex : mesh.vertices) {
        const Vector3 p = vertex.position;
        box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y), std::min(box.low.z, p.z)};
        box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y), std::max(box.high.z, p.z)};
    }
    return box;
}

// A figure far off is drawn with its coarse mesh, and every shadow is: it
// must cost far fewer triangles and still stand as tall and as wide, or a
// distant zombie would shrink, and its shadow with it.
TEST_F(ShippedFigures, ACoarseMeshHasAtMostHalfTheTrianglesAndTheSameOutline) {
    const FigureLibraryLoad load = load_figure_library(content);
    ASSERT_NE(load.library, nullptr) << load.problem;
    constexpr float outline_tolerance = 0.03f;  // metres
    for (const auto& figure : load.library->figures) {
        const FigureMeshData fine = build_figure_mesh(*figure, fine_mesh);
        const FigureMeshData coarse = build_figure_mesh(*figure, coarse_mesh);
        // Three indices make a triangle in both meshes, so comparing index counts compares
        // triangles. With 3000 fine indices the coarse mesh may have 1500 at most; doubling the
        // coarse side avoids the rounding of an integer division.
        EXPECT_LE(coarse.indices.size() * 2, fine.indices.size()) << figure->name;
        const MeshBox a = box_of(fine), b = box_of(coarse);
        // Pairs low corner with low and high with high; near is the fine mesh's corner and far the
        // coarse one's. Each side of the box may shift by 0.03 on its own, so a height could
        // differ by up to 0.06 if top and bottom moved apart.
        for (const auto& [near, far] : {std::pair{a.low, b.low}, std::pair{a.high, b.high}}) {
            EXPECT_NEAR(near.x, far.x, outline_tolerance) << figure->name;
            EXPECT_NEAR(near.y, far.y, outline_tolerance) << figure->name;
            EXPECT_NEAR(near.z, far.z, outline_tolerance) << figure->name;
        }
    }
}

// The cases below count on tail, wing, knee, pelvis and belly being absent here. Adding a bone by
// one of those names would turn its refusal into something else.
constexpr const char* two_bones = R"({"bones": [{"name": "hips", "at": [0, 1, 0]},
                                                {"name": "chest", "parent": "hips", "at": [0, 0.3, 0]}]})";

std::shared_ptr<const Skeleton> small_skeleton() {
    const SkeletonLoad load = read_skeleton("skeleton.json", two_bones);
    // EXPECT is used because GoogleTest's ASSERT macros return without a value and so cannot stand
    // in a function that returns one.
    EXPECT_NE(load.skeleton, nullptr) << load.problem;
    return load.skeleton;
}

// A document and the exact problem text it must bring, used by both the figure and the clip
// suites. The members are plain pointers, which suits the string literals given below, as those
// live as long as the program.
struct Refusal {
    const char* what;
    const char* text;
    const char* message;
};

class RefusedFigure : public ::testing::TestWithParam<Refusal> {};

// A refusal must give no figure and exactly one text: file name, JSON pointer, reason. The name
// odd.json is only handed to the reader for its message. The whole string is compared, so
// rewording a message in the reader means changing it here too.
TEST_P(RefusedFigure, IsReportedWithItsFileAndPointer) {
    const FigureLoad load = read_figure("odd.json", GetParam().text, small_skeleton());
    EXPECT_EQ(load.figure, nullptr);
    EXPECT_EQ(load.problem, GetParam().message);
}

// Pointers count from 0, so /parts/1/bone is the second part's bone and /parts/0/size/1 the middle
// of the first part's three sizes. That case gives 0, just on the excluded end of the range. Tests
// are named by index, because GoogleTest names allow no spaces; a case put in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFigure,
    ::testing::Values(
        Refusal{"a proportion of a bone the skeleton lacks",
                R"({"name": "f", "bones": {"tail": [0, 0.1, 0]}, "parts": [{"shape": "box", "bone": "hips", "size": [1, 1, 1]}], "looks": [{"mesh": "F"}]})",
                "odd.json: /bones/tail: no bone is named 'tail'"},
        Refusal{"a part bound to no bone",
                R"({"name": "f", "parts": [{"shape": "box", "size": [1, 1, 1]}], "looks": [{"mesh": "F"}]})",
                "odd.json: /parts/0: a part must be bound to a bone (\"bone\")"},
        Refusal{"a part bound to a bone the skeleton lacks",
                R"({"name": "f", "parts": [{"shape": "box", "bone": "hips", "size": [1, 1, 1]}, {"shape": "sphere", "bone": "wing", "size": [1, 1, 1]}], "looks": [{"mesh": "F"}]})",
                "odd.json: /parts/1/bone: no bone is named 'wing'"},
        Refusal{"a part bending toward a bone the skeleton lacks",
                R"({"name": "f", "parts": [{"shape": "capsule", "bone": "hips", "bend": "knee", "size": [1, 1, 1]}], "looks": [{"mesh": "F"}]})",
                "odd.json: /parts/0/bend: no bone is named 'knee'"},
        Refusal{"a paint no one declared",
                R"({"name": "f", "paints": ["skin"], "parts": [{"shape": "box", "bone": "hips", "size": [1, 1, 1], "paint": "coat"}], "looks": [{"mesh": "F"}]})",
                "odd.json: /parts/0/paint: no paint is named 'coat'"},
        Refusal{"a flat part",
                R"({"name": "f", "parts": [{"shape": "box", "bone": "hips", "size": [1, 0, 1]}], "looks": [{"mesh": "F"}]})",
                "odd.json: /parts/0/size/1: must be above 0 and at most 10, found 0"},
        Refusal{"a figure nobody can wear",
                R"({"name": "f", "parts": [{"shape": "box", "bone": "hips", "size": [1, 1, 1]}], "looks": []})",
                "odd.json: /looks: a figure needs at least one look"},
        Refusal{"a ragdoll part driving a bone the skeleton lacks",
                R"({"name": "f", "parts": [{"shape": "box", "bone": "hips", "size": [1, 1, 1]}], "looks": [{"mesh": "F"}], "ragdoll": {"pelvis": "pelvis"}})",
                "odd.json: /ragdoll/pelvis: no bone is named 'pelvis'"},
        Refusal{"a look swelling a bone the skeleton lacks",
                R"({"name": "f", "parts": [{"shape": "box", "bone": "hips", "size": [1, 1, 1]}], "looks": [{"mesh": "F", "swell": {"bones": ["hips", "belly"], "grow": 0.3}}]})",
                "odd.json: /looks/0/swell/bones/1: no bone is named 'belly'"}),
    [](const auto& param) { return std::to_string(param.index); });

// A parent has to stand earlier in the list than its child. Here chest is nowhere in it, and the
// pointer leads to the second bone's parent field.
TEST(RefusedSkeleton, ABoneWhoseParentComesLaterOrNotAtAll) {
    const SkeletonLoad load = read_skeleton(
        "skeleton.json", R"({"bones": [{"name": "hips", "at": [0, 1, 0]}, {"name": "arm", "parent": "chest", "at": [0, 0, 0]}]})");
    EXPECT_EQ(load.skeleton, nullptr);
    EXPECT_EQ(load.problem, "skeleton.json: /bones/1/parent: no bone named 'chest' comes before it");
}

// The clip cases are measured against these numbers: Walk lasts 1.2 and loops, Bite lasts 0.8, and
// Vert is the only parameter. Changing one of them changes the expected messages.
constexpr const char* small_controller = R"({
  "parameters": [{"name": "Vert", "type": "float", "default": 0.0}],
  "layers": [{"name": "Base", "entry": "Walk", "states": [
    {"name": "Walk", "length": 1.2, "loop": true},
    {"name": "Bite", "length": 0.8, "transitions": [{"to": "Walk", "exit_time": 1.0, "blend": 0.2}]}]}]})";

class RefusedClips : public ::testing::TestWithParam<Refusal> {};

// The controller is parsed first and must be good, since a clip set is checked against both a
// skeleton and a controller; otherwise a refusal could come from the wrong cause.
TEST_P(RefusedClips, AreReportedWithTheirFileAndPointer) {
    const ControllerLoad controller = parse_animator_controller(small_controller, "small.json");
    ASSERT_TRUE(controller.ok()) << controller.error;
    const ClipSetLoad load = read_clip_set("clips.json", GetParam().text, *small_skeleton(), *controller.controller);
    EXPECT_EQ(load.clips, nullptr);
    EXPECT_EQ(load.problem, GetParam().message);
}

// States are matched both ways: Bite without a clip is refused, and so is a clip for Dance, which
// the layer lacks. A key's time may pass the clip's length by only 0.0001, so with Walk at 1.2 the
// limit reads 1.2001 and a key at 1.5 fails. In the blend case Vert exists, so the message can
// only be about Horiz.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedClips,
    ::testing::Values(
        Refusal{"a clip that turns a bone the skeleton lacks",
                R"({"controller": "small.json", "layers": {"Base": {"states": {
                     "Walk": {"length": 1.2, "keys": {"tail": [[0, [0, 0, 0]]]}},
                     "Bite": {"length": 0.8}}}}})",
                "clips.json: /layers/Base/states/Walk/keys/tail: no bone is named 'tail'"},
        Refusal{"a clip shorter than its state",
                R"({"controller": "small.json", "layers": {"Base": {"states": {
                     "Walk": {"length": 1.2}, "Bite": {"length": 0.5}}}}})",
                "clips.json: /layers/Base/states/Bite/length: the state 'Bite' lasts 0.800000 s, the clip 0.500000 s"},
        Refusal{"a state with no clip",
                R"({"controller": "small.json", "layers": {"Base": {"states": {"Walk": {"length": 1.2}}}}})",
                "clips.json: /layers/Base/states/Bite: no clip for the state 'Bite'"},
        Refusal{"a clip for a state the controller lacks",
                R"({"controller": "small.json", "layers": {"Base": {"states": {
                     "Walk": {"length": 1.2}, "Bite": {"length": 0.8}, "Dance": {"length": 1.0}}}}})",
                "clips.json: /layers/Base/states/Dance: the layer has no state 'Dance'"},
        Refusal{"a key past the clip's end",
                R"({"controller": "small.json", "layers": {"Base": {"states": {
                     "Walk": {"length": 1.2, "keys": {"chest": [[0, [0, 0, 0]], [1.5, [10, 0, 0]]]}},
                     "Bite": {"length": 0.8}}}}})",
                "clips.json: /layers/Base/states/Walk/keys/chest/1/0: must be from 0 to 1.2001, found 1.5"},
        Refusal{"a blend by a parameter the controller lacks",
                R"({"controller": "small.json", "layers": {"Base": {"states": {
                     "Walk": {"length": 1.2, "blend": {"x": "Horiz", "y": "Vert", "clips": [{"at": [0, 1]}, {"at": [0, -1]}]}},
                     "Bite": {"length": 0.8}}}}})",
                "clips.json: /layers/Base/states/Walk/blend: the controller has no float parameter 'Horiz'"}),
    [](const auto& param) { return std::to_string(param.index); });

}  // namespace
}  // namespace zw::render
