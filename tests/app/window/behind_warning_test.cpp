/*
 * Feeds hand-made lists of nearby zombies to BehindWarning one call at a time, with the seconds
 * since the last call, and checks which calls answer that the warning sounds. The warning keeps
 * state between calls: which zombies are already known, and how long it has been quiet, so the
 * order of calls and the time passed to them are part of what is tested. The later tests check
 * where the lists come from: out_of_view judges single points against an eye, and zombies_near
 * builds the list from a running round.
 */
#include "app/window/behind_warning.h"

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/world.h"
#include "player/player_move.h"
#include "scenes/game_assets.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

constexpr double frame = 1.0 / 60.0;

NearbyZombie unseen(std::uint64_t id, float distance) { return NearbyZombie{id, distance, false}; }
NearbyZombie seen(std::uint64_t id, float distance) { return NearbyZombie{id, distance, true}; }

// The pairs around 8 m pin the boundary: 8.0 is within reach and 8.1 is not. The case at 3 m is
// well within reach and stays silent because the zombie is seen.
TEST(BehindWarning, SoundsForAZombieOutOfViewFrom8MetresIn) {
    struct Case {
        const char* what;
        NearbyZombie zombie;
        bool sounds;
    };
    const Case cases[] = {{"out of view at 8 m", unseen(1, 8.0f), true},
                          {"out of view at 7.9 m", unseen(1, 7.9f), true},
                          {"out of view at 8.1 m", unseen(1, 8.1f), false},
                          {"on the picture at 3 m", seen(1, 3.0f), false}};
    for (const Case& c : cases) {
        // A fresh warning for each case, since the zombies share id 1 and one that had already
        // sounded would silence the cases after it.
        BehindWarning warning;
        EXPECT_EQ(warning.watch({c.zombie}, frame), c.sounds) << c.what;
    }
}

TEST(BehindWarning, SoundsOnceForAZombieThatStaysBehindAndNotForOneThePlayerSawComing) {
    BehindWarning warning;
    EXPECT_TRUE(warning.watch({unseen(1, 7.0f)}, frame));
    // Ten seconds of frames, far longer than the two quiet seconds, while the zombie creeps from 7
    // m to about 1 m. The silence must therefore come from the zombie being known, not from the
    // quiet time.
    for (int i = 0; i < 600; ++i) {
        ASSERT_FALSE(warning.watch({unseen(1, 7.0f - 0.01f * static_cast<float>(i))}, frame)) << "frame " << i;
    }
    // Seen within reach, then out of view at the player's back: it was seen coming.
    EXPECT_FALSE(warning.watch({unseen(1, 1.0f), seen(2, 5.0f)}, frame));
    // Zombie 2 is now out of view and closer than 8 m, and the quiet time ran out long ago. It
    // stays silent only because the call before, which saw it at 5 m, made it known.
    EXPECT_FALSE(warning.watch({unseen(1, 1.0f), unseen(2, 4.0f)}, frame));
}

TEST(BehindWarning, AnotherZombieWaitsOutTheQuietTwoSecondsOverUnevenFrames) {
    BehindWarning warning;
    ASSERT_TRUE(warning.watch({unseen(1, 6.0f)}, frame));
    // 1.5 s later a second one comes; the warning waits until 2 s have passed.
    EXPECT_FALSE(warning.watch({unseen(1, 5.0f), unseen(2, 7.0f)}, 1.5));
    EXPECT_FALSE(warning.watch({unseen(1, 5.0f), unseen(2, 7.0f)}, 0.3));
    // The time since the sound is now 1.5 + 0.3 + 0.1999 = 1.9999 s, just short of two seconds.
    // The next call brings it to 2.0001 s, and zombie 2, still waiting, sounds then.
    EXPECT_FALSE(warning.watch({unseen(1, 5.0f), unseen(2, 7.0f)}, 0.1999));
    EXPECT_TRUE(warning.watch({unseen(1, 5.0f), unseen(2, 7.0f)}, 0.0002));
    // Two that come together sound once.
    BehindWarning pair;
    EXPECT_TRUE(pair.watch({unseen(1, 6.0f), unseen(2, 7.0f)}, frame));
    // The whole quiet time passes in this call, so a zombie 2 left waiting would sound here. The
    // one warning has to count for both.
    EXPECT_FALSE(pair.watch({unseen(1, 6.0f), unseen(2, 7.0f)}, BehindWarning::quiet_seconds));
}

TEST(BehindWarning, AZombieThatWentAwayOrDiedIsWarnedOfAgainWhenItComesBack) {
    struct Case {
        const char* what;
        std::vector<NearbyZombie> between;
        bool warned_again;
    };
    // A zombie is warned of within 8 m but forgotten only beyond 12 m. At 11.9 m it is still
    // remembered, so one that wavers around the 8 m line doesn't sound again and again. An empty
    // list stands for a zombie no longer among the living, which is forgotten too.
    const Case cases[] = {{"gone beyond 12 m", {unseen(1, 12.5f)}, true},
                          {"dead, then sent out again by the pool", {}, true},
                          {"still within 12 m", {unseen(1, 11.9f)}, false}};
    for (const Case& c : cases) {
        BehindWarning warning;
        ASSERT_TRUE(warning.watch({unseen(1, 6.0f)}, frame)) << c.what;
        // Passing the quiet time here leaves memory of the zombie as the one thing that can
        // silence the next call.
        warning.watch(c.between, BehindWarning::quiet_seconds);
        EXPECT_EQ(warning.watch({unseen(1, 6.0f)}, frame), c.warned_again) << c.what;
    }
    // A scene loaded again starts with nobody known and no quiet to wait out.
    BehindWarning warning;
    ASSERT_TRUE(warning.watch({unseen(1, 6.0f)}, frame));
    warning.forget();
    // Only one frame has passed since the sound, so this needs both parts of the state cleared:
    // the known zombie and the quiet time.
    EXPECT_TRUE(warning.watch({unseen(1, 6.0f)}, frame));
}

// An eye up and to the south of a player at the origin, looking north and down at it.
const render::EyeView eye{{0.0f, 12.0f, -8.0f}, Quaternion::euler(56.3f, 0.0f, 0.0f), 60.0f, 16.0f / 9.0f, 0.3f};

TEST(OutOfView, IsWhatThePictureDoesNotShow) {
    struct Case {
        const char* where;
        Vector3 point;
        bool out;
    };
    // The eye is 12 up and 8 south, and the slope from there to the origin is 56.3 degrees, which
    // is its pitch: the origin lies at the centre of the picture. The point straight below the eye
    // is 90 - 56.3 = 33.7 degrees off that line and falls outside.
    const Case cases[] = {{"the player", {0, 1, 0}, false},
                          {"ahead, up the picture", {0, 1, 6}, false},
                          {"behind the eye", {0, 1, -12}, true},
                          {"past the left edge", {-25, 1, 0}, true},
                          {"below the eye's feet", {0, 0, -8}, true}};
    for (const Case& c : cases) EXPECT_EQ(out_of_view(eye, c.point), c.out) << c.where;
}

TEST(ZombiesNear, ListsTheLivingWithin12MetresAndWhetherThePictureShowsThem) {
    const GameAssetsLoad load = load_game_assets(default_content_folder());
    ASSERT_TRUE(load.assets) << load.problem;
    GameSession session(load.assets, SessionSetup{});
    ASSERT_TRUE(session.start_round());
    session.world().run_seconds(1.0f);
    const PlayerMove* player = session.world().find_object_of_type<PlayerMove>();
    ASSERT_NE(player, nullptr);
    std::vector<Zombies*> zombies = session.world().find_objects_of_type<Zombies>();
    ASSERT_GE(zombies.size(), 2u);
    const Vector3 at = player->transform().position();
    // The test's eye looks at the player from 8 m south and 12 m up.
    const render::EyeView over{at + Vector3{0.0f, 12.0f, -8.0f}, eye.rotation, 60.0f, 16.0f / 9.0f, 0.3f};
    // Warping puts the two zombies at known distances: 4 m north of the player, in the picture,
    // and 9 m south, 1 m further back than the eye. Both are within 12 m, so only the view tells
    // them apart.
    ASSERT_TRUE(zombies[0]->game_object().get_component<NavMeshAgent>()->warp(at + Vector3{0.0f, 0.0f, 4.0f}));
    ASSERT_TRUE(zombies[1]->game_object().get_component<NavMeshAgent>()->warp(at + Vector3{0.0f, 0.0f, -9.0f}));
    // The other zombies may also stand within 12 m, so taking their health to zero keeps them from
    // being listed.
    for (std::size_t i = 2; i < zombies.size(); ++i) zombies[i]->HP_now = 0.0f;

    std::vector<NearbyZombie> nearby = zombies_near(session.world(), over, at);
    ASSERT_EQ(nearby.size(), 2u);
    // Sorting makes index 0 the zombie at 4 m without relying on the order in which the world's
    // zombies are listed.
    std::sort(nearby.begin(), nearby.end(), [](const NearbyZombie& a, const NearbyZombie& b) { return a.distance < b.distance; });
    EXPECT_NEAR(nearby[0].distance, 4.0f, 0.3f);
    EXPECT_TRUE(nearby[0].seen);
    EXPECT_NEAR(nearby[1].distance, 9.0f, 0.3f);
    EXPECT_FALSE(nearby[1].seen) << "behind the eye";

    // No frame runs between this and the next call, so the health alone must take the zombie off
    // the list, while its object is still in the world.
    zombies[1]->HP_now = 0.0f;
    EXPECT_EQ(zombies_near(session.world(), over, at).size(), 1u) << "a dying zombie bites nobody";
}

}  // namespace
}  // namespace zw::app
