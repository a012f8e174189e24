#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "manager/game_manager.h"
#include "engine/math/mathf.h"
#include "weapons/gun_test_world.h"
#include "weapons/minigun_gun.h"
#include "weapons/shotgun_gun.h"
#include "weapons/uzi_gun.h"

namespace zw::testing {
namespace {

// Degrees off the straight line from the muzzle to the wall, along x and y.
Vector2 angles_of(const RaycastHit& hit, Vector3 muzzle) {
    // Depth is measured along world Z, so the angles hold only while the player faces the wall. A
    // hit 0.5 m aside at a depth of 9.5 m is about 3 degrees off.
    const float depth = hit.point.z - muzzle.z;
    return Vector2{std::atan2(hit.point.x - muzzle.x, depth) * rad_to_deg,
                   std::atan2(hit.point.y - muzzle.y, depth) * rad_to_deg};
}

// Fires exactly one request and lets it be released.
template <class World>
void fire_once(World& w) {
    // The request is up for one frame, well short of the 8 frames between shots, so holding it
    // cannot produce a second one.
    w.aim_and_fire();
    w.scene.frames(1);
    w.stop_fire();
    w.scene.frames(3);
}

// Releases `requests` shot requests, each with the player's count of
// continuous fire standing at `seconds` when the weapon fires, and returns
// the widest angle, in degrees, of any ray from where it left (`origin_of`
// the hit's index) to the straight line ahead.
template <class World, class Origin>
float widest_angle_with_fire_held_for(World& w, float seconds, int requests, Origin origin_of) {
    for (int request = 0; request < requests; ++request) {
        w.scene.player->shhot = true;
        w.scene.player->time_shooting = seconds;
        w.gun->Raycast_Laser();
    }
    const Vector3 ahead = w.gun->transform().forward();
    float widest = 0.0f;
    for (std::size_t i = 0; i < w.gun->hits.size(); ++i) {
        const Vector3 ray = (w.gun->hits[i].point - origin_of(i)).normalized();
        widest = std::max(widest, std::acos(std::clamp(Vector3::dot(ray, ahead), -1.0f, 1.0f)) * rad_to_deg);
    }
    return widest;
}

// Leaves start() to the tests, because each picks its own spread first.
class Shotgun : public ::testing::Test {
protected:
    GunWorldOf<Probe<ShotgunGun>> w;
};

TEST_F(Shotgun, OneRequestFiresFivePelletsThatSpreadFromTheFirstShotWithinTheLargestSpread) {
    w.gun->max_razbros = 3.0f;
    w.start();
    fire_once(w);
    ASSERT_EQ(w.gun->shots, 1);
    // Stops the test when the count is wrong; with no hits at all the loop below would pass
    // without checking a pellet.
    ASSERT_EQ(w.gun->hits.size(), 5u);
    const Vector3 muzzle = w.gun->transform().position();
    // One pellet more than 0.1 degrees off on either axis is enough, so a pellet that happens to
    // fly nearly straight does not fail the test.
    bool off_line = false;
    for (const RaycastHit& hit : w.gun->hits) {
        const Vector2 off = angles_of(hit, muzzle);
        // Euler angles turn yaw after pitch, so each is read to a small slack.
        EXPECT_LE(std::fabs(off.x), 3.0f + 0.05f);
        EXPECT_LE(std::fabs(off.y), 3.0f + 0.05f);
        off_line = off_line || std::fabs(off.x) > 0.1f || std::fabs(off.y) > 0.1f;
    }
    EXPECT_TRUE(off_line) << "the first shot of a burst already spreads";
    // No pellet's turn may be left on the fire point once the shot is over.
    EXPECT_TRUE(approx_equal(w.gun->fire_empty->rotation().euler_angles(), Vector3::zero()));
}

// c is the time shooting at the shot: 10 s of fire widen the amplitude to
// 10 + 4 = 14 degrees, held to 12 a side, where a fresh burst's 4 reach
// 4 x sqrt(2) off the line at most.
TEST_F(Shotgun, SpreadIsTheTimeShootingAtTheShot) {
    w.gun->max_razbros = 12.0f;
    w.start();
    const Vector3 muzzle = w.gun->transform().position();
    const float widest = widest_angle_with_fire_held_for(w, 10.0f, 4, [&](std::size_t) { return muzzle; });
    ASSERT_EQ(w.gun->hits.size(), 20u);
    EXPECT_GT(widest, 7.0f);
    EXPECT_LE(widest, 12.0f * std::sqrt(2.0f) + 0.1f);
}

TEST_F(Shotgun, WithoutSpreadAllFivePelletsFlyAlongOneLine) {
    w.gun->max_razbros = 0.0f;
    w.start();
    fire_once(w);
    ASSERT_EQ(w.gun->hits.size(), 5u);
    const Vector3 muzzle = w.gun->transform().position();
    for (const RaycastHit& hit : w.gun->hits) {
        EXPECT_FLOAT_EQ(hit.point.x, muzzle.x);
        EXPECT_FLOAT_EQ(hit.point.y, muzzle.y);
    }
}

TEST_F(Shotgun, AfterLongFireMostPelletsSaturateAtTheLargestSpread) {
    w.gun->max_razbros = 2.0f;
    w.start();
    // Writes ten seconds of firing straight into the player's state, which saves running all those
    // frames.
    w.scene.player->time_shooting = 10.0f;
    w.scene.player->fire_time_of_request = 10.0f;
    w.scene.player->shhot = true;
    w.scene.hold_right(0.0f, 0.0f);
    w.scene.frames(2);
    ASSERT_EQ(w.gun->hits.size(), 5u);
    int saturated = 0;
    for (const RaycastHit& hit : w.gun->hits) {
        const Vector2 off = angles_of(hit, w.gun->transform().position());
        // The inner fabs folds left and right together, so both 1.97 and -1.97 count as saturated
        // and 1.9 does not.
        saturated += std::fabs(std::fabs(off.x) - 2.0f) < 0.05f ? 1 : 0;
    }
    // Two of the five are enough. Only the sideways angle is examined, so a pellet at its limit in
    // height alone is not counted.
    EXPECT_GE(saturated, 2);
}

// Two barrels a hand apart, each with its beam, fire point and sound.
class TwinUzis : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t side = 0; side < 2; ++side) {
            // Index 0 is the barrel at -0.2 and index 1 the one at 0.2; the hit checks rely on
            // this order.
            const float x = side == 0 ? -0.2f : 0.2f;
            GameObject& beam = w.scene.world.create_object("Beam", &w.weapon->transform());
            beam.transform().set_local_position(laser_position + Vector3{x, 0.0f, 0.0f});
            w.gun->capsuls[side] = beam.transform();
            w.gun->mrs_capsulse[side] = beam.add_component<Renderer>();
            AudioSource& sound = beam.add_component<AudioSource>();
            sound.clip = AudioClip{"uzi", 0.2f};
            // The sounds are appended while the other parts are stored by index, so the sides must
            // be added in order for a_s_[side] to match its beam.
            w.gun->a_s_.emplace_back(sound);
            GameObject& point = w.scene.world.create_object("Fire point", &w.weapon->transform());
            point.transform().set_local_position(laser_position + Vector3{x, 0.0f, 0.0f});
            w.gun->fire_emptys_uzi[side] = point.transform();
        }
        w.gun->max_razbros = 0.0f;
        // The flag is static and so outlives a test. The sound checks need it on, whatever ran
        // before.
        GameManager::audio_in_game = true;
        w.start();
    }

    GunWorldOf<Probe<UziGun>> w;
};

TEST_F(TwinUzis, OneRequestFiresOneRayFromEachBeamWithASoundEach) {
    fire_once(w);
    ASSERT_EQ(w.gun->shots, 1);
    ASSERT_EQ(w.gun->hits.size(), 2u);
    // The hits arrive in the order of the beams, and without spread each keeps the x of its own
    // barrel.
    EXPECT_NEAR(w.gun->hits[0].point.x, -0.2f, 1e-4f);
    EXPECT_NEAR(w.gun->hits[1].point.x, 0.2f, 1e-4f);
    EXPECT_TRUE(w.gun->a_s_[0]->is_playing());
    EXPECT_TRUE(w.gun->a_s_[1]->is_playing());
    EXPECT_FALSE(w.sound->is_playing()) << "the base sound is not the uzis'";
}

TEST_F(TwinUzis, EachBeamIsSizedAndShownWhileAimingAndTheBaseBeamStaysHidden) {
    // Aims without raising the fire request, since the beams should show before any shot.
    w.scene.hold_right(0.0f, 0.0f);
    w.scene.frames(3);
    for (std::size_t side = 0; side < 2; ++side) {
        EXPECT_TRUE(w.gun->mrs_capsulse[side]->enabled());
        // The beam is stretched along z to the distance of the wall: 10 - 0.5 = 9.5.
        EXPECT_NEAR(w.gun->capsuls[side]->local_scale().z, 9.5f, 1e-3f);
    }
    EXPECT_FALSE(w.beam->enabled());
    w.scene.release_right();
    w.scene.frames(3);
    EXPECT_FALSE(w.gun->mrs_capsulse[0]->enabled());
    EXPECT_FALSE(w.gun->mrs_capsulse[1]->enabled());
}

TEST_F(TwinUzis, SpreadIsTheTimeShootingAtTheShot) {
    w.gun->max_razbros = 10.0f;
    const float widest = widest_angle_with_fire_held_for(w, 6.0f, 6, [&](std::size_t i) {
        return w.gun->capsuls[i % 2]->position();
    });
    ASSERT_EQ(w.gun->hits.size(), 12u);
    EXPECT_GT(widest, 2.0f) << "6 s of fire spread both barrels' rays up to 6 degrees each way";
    EXPECT_LE(widest, 6.0f * std::sqrt(2.0f) + 0.1f);
}

TEST_F(TwinUzis, BothRaysHeatThePairAsOneRequest) {
    w.aim_and_fire();
    // At 8 frames to 0.125 s, 64 frames are one second: eight requests, and two rays from each.
    w.scene.frames(64);
    EXPECT_EQ(w.gun->hits.size(), 2u * static_cast<std::size_t>(w.gun->shots));
    EXPECT_EQ(w.gun->shots, 8) << "one request every 0.125 s";
}

// The uzis release their own pending request while aiming; an overheated
// pair lets a request left pending fire nothing until the lock ends.
TEST_F(TwinUzis, ARequestLeftPendingWhileOverheatedFiresNothing) {
    w.gun->time_betwen_shoots = 0.0625f;
    w.aim_and_fire();
    for (int frame = 0; frame < 1000 && !w.gun->peregrev; ++frame) w.scene.frames();
    ASSERT_TRUE(w.gun->peregrev);
    w.stop_fire();
    const int shots = w.gun->shots;
    for (int frame = 0; frame < 120; ++frame) {
        w.scene.player->shhot = true;
        w.scene.frames();
    }
    EXPECT_TRUE(w.gun->peregrev);
    EXPECT_EQ(w.gun->shots, shots);
}

// Four barrels around the axis, each with its flash, set well apart so
// that a ray from a barrel would show.
class Minigun : public ::testing::Test {
protected:
    void SetUp() override {
        // Each barrel is 0.3 m off the axis, far more than the float comparison of the hits would
        // let pass.
        const std::array<Vector3, 4> ring{{{0.0f, 0.3f, 0.0f}, {0.3f, 0.0f, 0.0f}, {0.0f, -0.3f, 0.0f}, {-0.3f, 0.0f, 0.0f}}};
        for (std::size_t i = 0; i < ring.size(); ++i) {
            GameObject& barrel = w.scene.world.create_object("Barrel", &w.weapon->transform());
            barrel.transform().set_local_position(laser_position + ring[i]);
            w.gun->fire_emptys[i] = barrel.transform();
            w.gun->shots_ps[i] = w.add_effect("Flash", barrel.transform());
        }
        w.gun->max_razbros = 0.0f;
        w.start();
    }

    GunWorldOf<Probe<MinigunGun>> w;
};

TEST_F(Minigun, FlashesCycleRoundTheBarrelsWhileEveryRayLeavesTheMinigunItself) {
    const Vector3 own = w.gun->transform().position();
    std::vector<int> order;
    for (int shot = 0; shot < 5; ++shot) {
        // Read before firing, so it names the barrel whose flash this shot should play.
        order.push_back(w.gun->next_barrel());
        fire_once(w);
        // Stays at -1 when no flash plays, which cannot match a barrel index.
        int flashing = -1;
        for (int i = 0; i < 4; ++i) {
            if (w.gun->shots_ps[static_cast<std::size_t>(i)]->is_playing()) flashing = i;
        }
        // A flash lasts 0.05 s, a little over three frames, so it is still playing after the three
        // frames that close fire_once.
        EXPECT_EQ(flashing, order.back()) << "shot " << shot;
        w.scene.frames(8);  // the flash dies out and the next request is due
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0}));
    ASSERT_EQ(w.gun->hits.size(), 5u);
    for (const RaycastHit& hit : w.gun->hits) {
        EXPECT_FLOAT_EQ(hit.point.x, own.x);
        EXPECT_FLOAT_EQ(hit.point.y, own.y);
    }
}

TEST_F(Minigun, SpreadIsTheTimeShootingAtTheShot) {
    w.gun->max_razbros = 10.0f;
    const Vector3 own = w.gun->transform().position();
    const float widest = widest_angle_with_fire_held_for(w, 6.0f, 8, [&](std::size_t) { return own; });
    ASSERT_EQ(w.gun->hits.size(), 8u);
    EXPECT_GT(widest, 2.0f) << "6 s of fire spread the rays up to 6 degrees each way";
    EXPECT_LE(widest, 6.0f * std::sqrt(2.0f) + 0.1f);
}

TEST_F(Minigun, TheBarrelCycleGoesOnAcrossASwitchOffAndOn) {
    fire_once(w);
    w.scene.frames(8);
    fire_once(w);
    // Two shots have used barrels 0 and 1. Were this still 0, the check after the switch could not
    // tell a kept position from a reset one.
    ASSERT_EQ(w.gun->next_barrel(), 2);
    w.weapon->set_active(false);
    w.weapon->set_active(true);
    EXPECT_EQ(w.gun->next_barrel(), 2);
}

// The fire point faces world +Z after every shot; effects on it are sent
// along the shot instead, so they leave the way the player aims.
class MuzzleFlash : public ::testing::Test {
protected:
    void SetUp() override {
        // The bursts guarantee particles to look at. A cone of 1 degree keeps them well inside the
        // limit of 0.99 below, which allows about 8 degrees.
        w.gun->shot_ps->emission.bursts = {ParticleBurst{0.0f, 5}};
        w.gun->shot_ps->cone_angle = 1.0f;
        w.gun->bullet_ps->emission.bursts = {ParticleBurst{0.0f, 1}};
        w.gun->bullet_ps->cone_angle = 0.0f;
        w.start();
    }
    GunWorld w;
};

TEST_F(MuzzleFlash, LeavesAlongTheAimWhateverWayThePlayerFaces) {
    // Turns the aim to +X while the fire point still faces +Z. Particles that followed the fire
    // point would be at right angles to the aim and give a dot product near 0.
    w.scene.body->transform().set_rotation(Quaternion::euler(0.0f, 90.0f, 0.0f));
    fire_once(w);
    ASSERT_EQ(w.gun->shots, 1);
    EXPECT_TRUE(approx_equal(w.gun->fire_empty->rotation().euler_angles(), Vector3::zero()));
    const Vector3 aim = w.gun->transform().forward();
    ASSERT_GT(aim.x, 0.99f);
    for (const ParticleSystem* effect : {w.gun->shot_ps.get(), w.gun->bullet_ps.get()}) {
        // An effect without particles would otherwise pass unchecked.
        ASSERT_GT(effect->particle_count(), 0);
        for (const Particle& particle : effect->particles()) {
            EXPECT_GT(Vector3::dot(particle.velocity.normalized(), aim), 0.99f);
        }
    }
}

}  // namespace
}  // namespace zw::testing
