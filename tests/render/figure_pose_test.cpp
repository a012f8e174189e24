#include <gtest/gtest.h>

#include <cmath>

#include "render/figure/figure_loader.h"
#include "render/figure/figure_mesh.h"
#include "render/figure/figure_scene.h"
#include "render/figure/pose.h"
#include "render/mesh_shapes.h"

namespace zw::render {
namespace {

// An arm standing up from the hips: its upper bone 0.5 above them, its lower
// 0.5 above that.
std::shared_ptr<const Skeleton> arm() {
    const SkeletonLoad load = read_skeleton("arm.json", R"({"bones": [
        {"name": "hips", "at": [0, 1, 0]},
        {"name": "upper", "parent": "hips", "at": [0, 0.5, 0]},
        {"name": "lower", "parent": "upper", "at": [0, 0.5, 0]}]})");
    EXPECT_NE(load.skeleton, nullptr) << load.problem;
    return load.skeleton;
}

std::vector<Mat4> skin_of(const Skeleton& skeleton, const Pose& pose) {
    std::vector<Vector3> offsets;
    for (const Bone& bone : skeleton.bones) offsets.push_back(bone.offset);
    std::vector<BonePlace> places;
    place_bones(skeleton, offsets, pose, places);
    const std::vector<Vector3> rest = rest_places(skeleton, offsets);
    std::vector<Mat4> skin;
    for (std::size_t bone = 0; bone < places.size(); ++bone) skin.push_back(skin_matrix(places[bone], rest[bone]));
    return skin;
}

FigureVertex vertex_at(Vector3 position, float first, float second, float bend) {
    FigureVertex vertex{};
    vertex.position = position;
    vertex.bones[0] = first;
    vertex.bones[1] = second;
    vertex.bend = bend;
    return vertex;
}

void expect_near(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// The upper bone turned a quarter about Z (X toward Y) lays the arm out to
// -X; the lower one turned a quarter more folds it back down.
TEST(Skinning, AKnownPosePutsKnownVerticesWhereTheyShouldBe) {
    const auto skeleton = arm();
    Pose pose;
    pose.turns[1] = Quaternion::euler(0.0f, 0.0f, 90.0f);
    pose.turns[2] = Quaternion::euler(0.0f, 0.0f, 90.0f);
    const std::vector<Mat4> skin = skin_of(*skeleton, pose);
    // Rigid on the lower bone, a quarter metre up it at rest.
    expect_near(skin_vertex(vertex_at({0.0f, 2.25f, 0.0f}, 2, 2, 0.0f), skin), {-0.5f, 1.25f, 0.0f});
    // At the elbow, half on each bone: the upper carries it to (-0.5, 1.6),
    // the lower to (-0.6, 1.5).
    expect_near(skin_vertex(vertex_at({0.1f, 2.0f, 0.0f}, 1, 2, 0.5f), skin), {-0.55f, 1.55f, 0.0f});
    // On the hips, which did not turn.
    expect_near(skin_vertex(vertex_at({0.2f, 1.0f, 0.3f}, 0, 0, 0.0f), skin), {0.2f, 1.0f, 0.3f});
}

TEST(Skinning, TheRestPoseLeavesEveryVertexWhereItIs) {
    const auto skeleton = arm();
    const std::vector<Mat4> skin = skin_of(*skeleton, Pose{});
    expect_near(skin_vertex(vertex_at({0.3f, 1.7f, -0.2f}, 1, 2, 0.3f), skin), {0.3f, 1.7f, -0.2f});
}

TEST(Skinning, TheRootsLiftMovesTheWholeFigure) {
    const auto skeleton = arm();
    Pose pose;
    pose.lift = Vector3{0.0f, -0.5f, 0.2f};
    const std::vector<Mat4> skin = skin_of(*skeleton, pose);
    expect_near(skin_vertex(vertex_at({0.0f, 2.25f, 0.0f}, 2, 2, 0.0f), skin), {0.0f, 1.75f, 0.2f});
}

struct ClipTime {
    bool loop;
    float seconds;
    float expected;
};

class ClipSeconds : public ::testing::TestWithParam<ClipTime> {};

TEST_P(ClipSeconds, ALoopWrapsAndAHeldClipStopsAtItsEnd) {
    Clip clip;
    clip.length = 1.2f;
    clip.loop = GetParam().loop;
    EXPECT_NEAR(clip_seconds(clip, GetParam().seconds), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Times, ClipSeconds,
                         ::testing::Values(ClipTime{true, 0.0f, 0.0f}, ClipTime{true, 1.2f, 0.0f},
                                           ClipTime{true, 1.5f, 0.3f}, ClipTime{true, 3.0f, 0.6f},
                                           ClipTime{false, 0.6f, 0.6f}, ClipTime{false, 1.2f, 1.2f},
                                           ClipTime{false, 5.0f, 1.2f}));

TEST(CrossFade, GoesFromTheOldClipToTheNewOverTheShare) {
    LayerPose old_pose, new_pose;
    old_pose.turns[1] = Quaternion::euler(0.0f, 0.0f, 0.0f);
    old_pose.weights[1] = 1.0f;
    new_pose.turns[1] = Quaternion::euler(60.0f, 0.0f, 0.0f);
    new_pose.weights[1] = 1.0f;
    new_pose.turns[2] = Quaternion::euler(40.0f, 0.0f, 0.0f);
    new_pose.weights[2] = 1.0f;
    LayerPose half = old_pose;
    cross_fade(half, new_pose, 0.5f);
    EXPECT_NEAR(Quaternion::angle(half.turns[1], Quaternion::identity()), 30.0f, 1e-2f);
    // A bone only the new clip keys counts for half as much, at its own turn.
    EXPECT_NEAR(half.weights[2], 0.5f, 1e-5f);
    EXPECT_NEAR(Quaternion::angle(half.turns[2], new_pose.turns[2]), 0.0f, 1e-2f);
    LayerPose done = old_pose;
    cross_fade(done, new_pose, 1.0f);
    EXPECT_NEAR(Quaternion::angle(done.turns[1], new_pose.turns[1]), 0.0f, 1e-2f);
}

// Our shapes are closed and drawn with their backs culled: every triangle
// must wind as the shapes' own meshes do, facing out.
TEST(FigureMesh, EveryTriangleWindsAsTheShapeMeshesDo) {
    auto facing = [](Vector3 a, Vector3 b, Vector3 c, Vector3 out) {
        return Vector3::dot(Vector3::cross(b - a, c - a), out);
    };
    const MeshData box = box_mesh();
    const float box_side = facing(box[0].position, box[1].position, box[2].position, box[0].normal);
    ASSERT_NE(box_side, 0.0f);
    const FigureLoad load = read_figure("three.json", R"({"name": "three", "parts": [
        {"shape": "box", "bone": "hips", "size": [0.4, 0.3, 0.2], "rounding": 0.5},
        {"shape": "capsule", "bone": "upper", "bend": "lower", "size": [0.1, 0.5, 0.1], "taper": 0.7},
        {"shape": "sphere", "bone": "lower", "size": [0.2, 0.2, 0.2]}], "looks": [{"mesh": "Three"}]})", arm());
    ASSERT_NE(load.figure, nullptr) << load.problem;
    for (const MeshDetail& detail : {fine_mesh, coarse_mesh}) {
        const FigureMeshData mesh = build_figure_mesh(*load.figure, detail);
        int wrong = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const FigureVertex& a = mesh.vertices[mesh.indices[i]];
            const FigureVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const FigureVertex& c = mesh.vertices[mesh.indices[i + 2]];
            const float side = facing(a.position, b.position, c.position, a.normal + b.normal + c.normal);
            // A round shape's pole gathers a ring into one point: its
            // triangles there have no area, and no side to face.
            if (std::fabs(side) > 1e-7f && (side > 0.0f) != (box_side > 0.0f)) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "of " << mesh.indices.size() / 3 << " triangles, " << detail.round_segments
                            << " segments round";
    }
}

TEST(FigureVariation, ASeedAlwaysGivesTheSameLooksAndALookLeavesOutWhatItNeverWears) {
    const FigureLoad load = read_figure("varied.json", R"({"name": "varied", "paints": ["skin"],
        "groups": [{"name": "arm", "chance": 0.0}, {"name": "hat", "chance": 1.0}, {"name": "coat", "chance": 0.0}],
        "parts": [{"shape": "box", "bone": "hips", "size": [0.4, 0.3, 0.2], "paint": "skin"}],
        "looks": [{"mesh": "Varied", "paints": {"skin": [[0.2, 0.4, 0.6], [0.6, 0.4, 0.2]]}, "leaves_out": ["coat"]}],
        "variation": {"height": 0.05}})", arm());
    ASSERT_NE(load.figure, nullptr) << load.problem;
    const Figure& figure = *load.figure;
    bool both_skins = false;
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        const FigureVariation a = vary(figure, figure.looks[0], seed);
        const FigureVariation b = vary(figure, figure.looks[0], seed);
        EXPECT_EQ(a.paints[0], b.paints[0]);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.left_out, 0b110u) << "never the arm, always the hat and the coat";
        EXPECT_GE(a.height, 0.95f);
        EXPECT_LE(a.height, 1.05f);
        both_skins = both_skins || a.paints[0] != vary(figure, figure.looks[0], 1).paints[0];
    }
    EXPECT_TRUE(both_skins) << "every seed picked the same skin";
}

// The look's swell grows a bone by its whole share up close, not at all
// far off, and throbs by its own share more at the top of a beat.
TEST(Swelling, GrowsAsTheFigureComesNearAndThrobsWithTheBeat) {
    const FigureSwell swell{{1}, 0.3f, 0.1f};
    EXPECT_FLOAT_EQ(swell_factor(swell, 1.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(swell_factor(swell, 0.0f, 0.0f), 1.3f);
    EXPECT_FLOAT_EQ(swell_factor(swell, 0.5f, 1.0f), 1.25f);
    FigureGlow glow;
    glow.near = 2.0f;
    glow.far = 12.0f;
    EXPECT_FLOAT_EQ(farness(glow, {0.0f, 0.0f, 1.0f}, {}), 0.0f);
    EXPECT_FLOAT_EQ(farness(glow, {0.0f, 0.0f, 7.0f}, {}), 0.5f);
    EXPECT_FLOAT_EQ(farness(glow, {0.0f, 0.0f, 30.0f}, {}), 1.0f);
}

// Grown about its rest place, a bone keeps that place and carries a point
// of its body out from it by the factor, wherever the bone was posed to.
TEST(Swelling, GrowsABoneAboutItsRestPlaceInItsPose) {
    const auto skeleton = arm();
    Pose pose;
    pose.turns[1] = Quaternion::euler(0.0f, 0.0f, 90.0f);
    std::vector<Mat4> skin = skin_of(*skeleton, pose);
    float rows[12];
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) rows[row * 4 + column] = skin[1].at(row, column);
    }
    grow_about(rows, {0.0f, 1.5f, 0.0f}, 2.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) skin[1].at(row, column) = rows[row * 4 + column];
    }
    // The upper bone's own place, at (0, 1.5) at rest, stays where its pose put it.
    expect_near(skin_vertex(vertex_at({0.0f, 1.5f, 0.0f}, 1, 1, 0.0f), skin), {0.0f, 1.5f, 0.0f});
    // A point 0.25 up the bone at rest is 0.5 along it, laid out to -X.
    expect_near(skin_vertex(vertex_at({0.0f, 1.75f, 0.0f}, 1, 1, 0.0f), skin), {-0.5f, 1.5f, 0.0f});
    // The lower bone, which does not swell, is where the pose put it.
    expect_near(skin_vertex(vertex_at({0.0f, 2.0f, 0.0f}, 2, 2, 0.0f), skin), {-0.5f, 1.5f, 0.0f});
}

}  // namespace
}  // namespace zw::render
