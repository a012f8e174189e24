// The arena's camera as the player walks it: into each corner and against
// each wall the eye stays over the open ground between the walls, out of
// every wall and prop, and still sees the player.
#include <gtest/gtest.h>

#include <string>

#include "app/game_session.h"
#include "engine/input/input_codes.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_provider.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/world.h"
#include "engine/visibility/camera.h"
#include "engine/visibility/camera_follow.h"
#include "engine/visibility/frustum.h"
#include "engine/visibility/renderer.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"

namespace zw {
namespace {

constexpr float frame = 1.0f / 60.0f;

std::shared_ptr<const GameAssets> shipped_assets() {
    static const GameAssetsLoad load = load_game_assets(default_content_folder());
    EXPECT_TRUE(load.assets) << load.problem;
    return load.assets;
}

Bounds box_of(const ArenaBlock& block) {
    // Wide enough for a block turned any way about the up axis.
    const float reach = std::max(block.size.x, block.size.z) * 0.75f;
    return Bounds{block.center, Vector3{reach, block.size.y * 0.5f, reach}};
}

struct Walk {
    const char* name;
    Vector2 stick;  // up on the stick is north, up the picture
};

class CameraInTheArena : public ::testing::TestWithParam<Walk> {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.start_round());
        player = session.world().find_object_of_type<PlayerMove>();
        ASSERT_NE(player, nullptr);
        // The zombies come and bite: a death would stop the walk.
        player->HP_max = player->HP_current = 1.0e7f;
        input = &session.world().system<InputSystem>()->input().use_provider<ScriptedInputProvider>();
        camera = session.world().find_object_of_type<Camera>();
        ASSERT_NE(camera, nullptr);
    }

    // Walks with the stick held for `seconds`, checking the eye every frame.
    void walk(Vector2 stick, float seconds) {
        input->press(key_left_stick_touched);
        input->set_axis(axis_horizontal, stick.x);
        input->set_axis(axis_vertical, stick.y);
        for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
            session.world().run_frame(frame);
            check_eye();
            if (HasFatalFailure() || HasFailure()) return;
        }
        input->release(key_left_stick_touched);
    }

    void check_eye() {
        const ArenaLayout& arena = shipped_assets()->content.arena;
        const Vector3 eye = camera->transform().position();
        const Vector3 half = arena.ground_size * 0.5f;
        ASSERT_LE(std::abs(eye.x), half.x) << "the eye left the arena at " << eye.x << "," << eye.z;
        ASSERT_LE(std::abs(eye.z), half.z) << "the eye left the arena at " << eye.x << "," << eye.z;
        for (const std::vector<ArenaBlock>* blocks : {&arena.walls, &arena.props, &arena.details}) {
            for (const ArenaBlock& block : *blocks) {
                if (block.center.y + block.size.y * 0.5f <= 0.0f) continue;  // the ground beyond the walls
                ASSERT_FALSE(box_of(block).contains(eye)) << "the eye is inside " << block.name;
            }
        }
        // The middle of the picture shows the arena, not what lies beyond a
        // wall: at the height of a body, it is between the walls.
        const Vector3 ahead = camera->transform().forward();
        ASSERT_LT(ahead.y, 0.0f);
        const Vector3 middle = eye + ahead * ((1.0f - eye.y) / ahead.y);
        ASSERT_LE(std::abs(middle.x), half.x) << "the picture looks out of the arena";
        ASSERT_LE(std::abs(middle.z), half.z) << "the picture looks out of the arena";
        const Renderer* body = player->game_object().get_component<Renderer>();
        ASSERT_NE(body, nullptr);
        const Transform& at = camera->transform();
        const Frustum sees = Frustum::perspective(at.position(), at.rotation(), camera->field_of_view,
                                                  16.0f / 9.0f, camera->near_clip, camera->far_clip);
        ASSERT_TRUE(sees.intersects(body->world_bounds())) << "the player is out of the picture";
    }

    app::GameSession session{shipped_assets(), app::SessionSetup{}};
    PlayerMove* player = nullptr;
    ScriptedInputProvider* input = nullptr;
    Camera* camera = nullptr;
};

// From near the middle, past the crates, the player walks on until the wall
// or the corner holds it.
TEST_P(CameraInTheArena, StaysOverTheGroundAndOutOfTheWallsWithThePlayerInView) {
    const Walk& way = GetParam();
    const Vector3 start{way.stick.x * 24.0f, 0.0f, way.stick.y * 24.0f};
    NavMeshAgent* agent = player->game_object().get_component<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->warp(start));
    walk(way.stick, 4.0f);
    const Vector3 at = player->transform().position();
    const Vector3 half = shipped_assets()->content.arena.ground_size * 0.5f;
    if (way.stick.x != 0.0f) {
        EXPECT_GT(std::abs(at.x), half.x - 1.5f) << "the player never reached the wall";
    }
    if (way.stick.y != 0.0f) {
        EXPECT_GT(std::abs(at.z), half.z - 1.5f) << "the player never reached the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWallAndCorner, CameraInTheArena,
                         ::testing::Values(Walk{"north", {0, 1}}, Walk{"south", {0, -1}}, Walk{"east", {1, 0}},
                                           Walk{"west", {-1, 0}}, Walk{"north_east", {1, 1}},
                                           Walk{"north_west", {-1, 1}}, Walk{"south_east", {1, -1}},
                                           Walk{"south_west", {-1, -1}}),
                         [](const ::testing::TestParamInfo<Walk>& walk) { return std::string(walk.param.name); });

}  // namespace
}  // namespace zw
