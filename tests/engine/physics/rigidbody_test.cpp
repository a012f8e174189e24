/*
 * Runs bodies through a simulated world and checks where they end up and how fast they go. The
 * tests place objects, give them a collider and a body, set the body's fields, call step(n), then
 * read back transform, velocity or sleep state. A step is 0.02 s, so 50 steps make a second, and
 * the expected values are worked out by hand from that. Suites with parameters cover cases that
 * differ only in numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_test_world.h"

namespace zw {
namespace {

using testing::PhysicsTest;

class PhysicsRigidbody : public PhysicsTest {
protected:
    // The sphere's radius is 0.5, so resting on the ground its centre is 0.5 up. The gravity flag
    // is set before the first step, so a floating body never starts to fall.
    Rigidbody& body_at(const std::string& name, Vector3 position, bool gravity = true) {
        GameObject& object = placed(name, position);
        object.add_component<SphereCollider>(0.5f);
        Rigidbody& body = object.add_component<Rigidbody>();
        body.use_gravity = gravity;
        return body;
    }
};

TEST_F(PhysicsRigidbody, GravityPullsOnlyBodiesThatUseIt) {
    Rigidbody& falling = body_at("falling", Vector3{0, 10, 0});
    Rigidbody& floating = body_at("floating", Vector3{5, 10, 0}, false);
    step(50);
    // One second under 9.81 m/s² from rest (Bullet steps semi-implicitly, so a step's worth more).
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
    // Semi-implicit steps fall 9.81 * 0.0004 * (1 + 2 + ... + 50) = 5.00 m, not the formula's
    // 4.905 m; the tolerance of 0.15 covers the difference.
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_TRUE(vectors_near(floating.transform().position(), Vector3{5, 10, 0}));
    EXPECT_TRUE(vectors_near(floating.velocity(), Vector3::zero()));

    // Must reach bodies already in motion: ten more steps of gravity would add about 2 m/s to the
    // fall.
    physics.set_gravity(Vector3{0, 0, 0});
    floating.use_gravity = true;
    step(10);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f) << "no gravity any more: the speed holds";
}

TEST_F(PhysicsRigidbody, ABodyLandsOnStaticGroundAndAnIgnoredLayerPairFallsThrough) {
    ground();
    Rigidbody& landing = body_at("landing", Vector3{0, 2, 0});
    Rigidbody& ghost = body_at("ghost", Vector3{3, 2, 0});
    // Set after the collider exists but before the first step. Three seconds of free fall take the
    // ghost some 44 m down, while a ground that held it would stop it at 0.5.
    ghost.game_object().set_layer(7);
    physics.ignore_layer_collision(0, 7);
    step(150);
    EXPECT_NEAR(landing.transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(ghost.transform().position().y, -5.0f);
}

TEST_F(PhysicsRigidbody, KinematicBodiesFollowTheirTransformAndIgnorePushes) {
    Rigidbody& lift = body_at("lift", Vector3{0, 5, 0});
    lift.is_kinematic = true;
    step(10);
    EXPECT_TRUE(vectors_near(lift.transform().position(), Vector3{0, 5, 0}));
    // Neither push may leave a trace: at 3 m/s the lift would end 0.3 m off, and a kept impulse
    // would throw it upwards once it turns dynamic below.
    lift.add_force(Vector3{0, 100, 0}, ForceMode::Impulse);
    lift.set_velocity(Vector3{3, 0, 0});
    lift.transform().set_position(Vector3{1, 5, 0});
    step(5);
    EXPECT_TRUE(vectors_near(lift.transform().position(), Vector3{1, 5, 0}));
    EXPECT_TRUE(vectors_near(lift.position(), Vector3{1, 5, 0}));

    lift.is_kinematic = false;
    step(10);
    EXPECT_LT(lift.transform().position().y, 5.0f) << "turned dynamic, it falls";
}

TEST_F(PhysicsRigidbody, TeleportedBodiesCarryOnFromTheirNewPlace) {
    Rigidbody& body = body_at("ball", Vector3{0, 10, 0}, false);
    body.set_velocity(Vector3{1, 0, 0});
    step(10);
    // Moved through the transform, which also takes x from 0.2 back to 0. Ten more steps at the
    // kept 1 m/s end at 0.2; 0.4 would mean the simulation went on from the old place.
    body.transform().set_position(Vector3{0, 20, 0});
    step(10);
    EXPECT_NEAR(body.transform().position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(body.transform().position().x, 0.2f, 1e-3f);
}

// One push on a body at rest without gravity. Impulse gives push / mass (4 / 2 = 2),
// VelocityChange the push itself, Force push * 0.02 s / mass (100 * 0.02 / 2 = 1) and Acceleration
// push * 0.02 s (2). With a mass of 1 the modes that divide by it would look like those that
// don't.
struct PushCase {
    const char* name;
    ForceMode mode;
    float mass;
    Vector3 push;
    Vector3 velocity_after_one_step;
};

class PhysicsRigidbodyPush : public PhysicsRigidbody, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PhysicsRigidbodyPush, ChangesVelocityByMode) {
    const PushCase& c = GetParam();
    Rigidbody& body = body_at("body", Vector3::zero(), false);
    body.mass = c.mass;
    step();
    body.add_force(c.push, c.mode);
    step();
    EXPECT_TRUE(vectors_near(body.velocity(), c.velocity_after_one_step));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PhysicsRigidbodyPush,
    ::testing::Values(PushCase{"Impulse", ForceMode::Impulse, 2.0f, {4, 0, 0}, {2, 0, 0}},
                      PushCase{"VelocityChange", ForceMode::VelocityChange, 2.0f, {4, 0, 0}, {4, 0, 0}},
                      PushCase{"Force", ForceMode::Force, 2.0f, {100, 0, 0}, {1, 0, 0}},
                      PushCase{"Acceleration", ForceMode::Acceleration, 2.0f, {100, 0, 0}, {2, 0, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsRigidbody, PushesGivenWhileSwitchedOffAreKeptForTheSwitchOn) {
    GameObject& object = placed("pooled", Vector3::zero());
    object.set_active(false);
    Rigidbody& body = object.add_component<Rigidbody>();
    body.use_gravity = false;
    object.add_component<BoxCollider>();
    body.add_force(Vector3{0, 0, 6}, ForceMode::Impulse);  // at 1 kg
    body.set_angular_velocity(Vector3{0, 1, 0});
    // An impulse becomes velocity at once, at the mass of that moment: 6 / 1 = 6. The later change
    // to 2 kg must not scale it again.
    EXPECT_TRUE(vectors_near(body.velocity(), Vector3{0, 0, 6}));
    body.mass = 2.0f;
    // A Force needs a step to act over, so it waits. The step while switched off must not use it
    // up; the first one after the switch-on adds -100 * 0.02 / 2 = -1, leaving 5.
    body.add_force(Vector3{0, 0, -100}, ForceMode::Force);
    step();
    EXPECT_TRUE(vectors_near(object.transform().position(), Vector3::zero())) << "switched off: not simulated";
    object.set_active(true);
    step();
    EXPECT_TRUE(vectors_near(body.velocity(), Vector3{0, 0, 5}));
    EXPECT_TRUE(vectors_near(body.angular_velocity(), Vector3{0, 1, 0}, 1e-2f));
    step(49);
    EXPECT_NEAR(object.transform().position().z, 5.0f, 1e-3f) << "0.1 in the first step, then 5 m/s";
}

// The share of the push left at a distance, with radius 4: 1 - distance / 4, but not below 0.
// Distance runs to the body's position, not its surface: at 3 m the surface is 2.5 away and would
// give 0.375 instead of 0.25.
struct ExplosionCase {
    const char* name;
    float distance;
    float expected_fraction;
};

class PhysicsExplosionFalloff : public PhysicsRigidbody, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(PhysicsExplosionFalloff, FallsOffLinearlyAndStopsAtTheRadius) {
    const ExplosionCase& c = GetParam();
    Rigidbody& body = body_at("body", Vector3{c.distance, 0, 0}, false);
    body.add_explosion_force(10.0f, Vector3::zero(), 4.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_TRUE(vectors_near(body.velocity(), Vector3{10.0f * c.expected_fraction, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Distances, PhysicsExplosionFalloff,
                         ::testing::Values(ExplosionCase{"NearTheCentre", 0.01f, 0.9975f},
                                           ExplosionCase{"HalfRadius", 2.0f, 0.5f},
                                           ExplosionCase{"QuarterFromTheEdge", 3.0f, 0.25f},
                                           ExplosionCase{"AtTheRadius", 4.0f, 0.0f},
                                           ExplosionCase{"BeyondTheRadius", 4.5f, 0.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsRigidbody, ExplosionUpwardsLiftsAndAZeroRadiusPushesNothing) {
    Rigidbody& body = body_at("body", Vector3{2, 0, 0}, false);
    // The upwards value turns the direction but leaves the strength alone. Seen from (0, -2, 0)
    // the body is 2.83 m away, yet the speed is 10 * (1 - 2 / 4) = 5, from the real distance of 2.
    body.add_explosion_force(10.0f, Vector3::zero(), 4.0f, 2.0f, ForceMode::VelocityChange);
    const Vector3 pushed = body.velocity();
    EXPECT_NEAR(pushed.magnitude(), 5.0f, 1e-4f);
    EXPECT_NEAR(pushed.x, pushed.y, 1e-4f) << "centre lowered by 2: pushed at 45 degrees";
    body.set_velocity(Vector3::zero());
    body.add_explosion_force(10.0f, Vector3::zero(), 0.0f);
    EXPECT_TRUE(vectors_near(body.velocity(), Vector3::zero()));
}

TEST_F(PhysicsRigidbody, CollidersOnChildrenMoveWithTheirBody) {
    ground();
    GameObject& crate = placed("crate", Vector3{0, 3, 0});
    crate.add_component<Rigidbody>();
    // Placed in world space, 0.5 below the crate. The crate has no collider of its own, so the
    // child's box alone must hold it up.
    box("base", Vector3{0, 2.5f, 0}, Vector3{1, 1, 1}, &crate.transform());
    step(100);
    const auto hit = physics.raycast(Vector3{0, 5, 0}, Vector3::down(), 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->game_object().name(), "base");
    EXPECT_EQ(hit->transform, &crate.transform());
    EXPECT_NEAR(hit->point.y, 1.0f, 0.05f) << "the crate rests on the 1 m box hanging half a metre below it";
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f);
}

TEST_F(PhysicsRigidbody, SwitchedOffBodiesStopAndKeepTheirVelocityForLater) {
    Rigidbody& body = body_at("body", Vector3::zero(), false);
    body.set_velocity(Vector3{1, 0, 0});
    step(10);
    body.game_object().set_active(false);
    // These steps add nothing to the 0.2 m already covered; the ten after the switch-on add
    // another 0.2 without the velocity being set again.
    step(10);
    EXPECT_NEAR(body.transform().position().x, 0.2f, 1e-3f);
    body.game_object().set_active(true);
    step(10);
    EXPECT_NEAR(body.transform().position().x, 0.4f, 1e-3f);
}

// A wait shorter than Bullet's own 2 s is kept, while one of 5 s still ends after 2 s.
struct RestCase {
    const char* name;
    float seconds_to_sleep;
    float speed;        // the body drifts at this, without gravity
    float sleep_speed;
    float rests_after;  // seconds, or a negative number for never
};

class BodiesAtRest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

// Bullet counts a still body's time step by step and puts it to sleep two
// steps after the count is reached.
TEST_P(BodiesAtRest, RestOnceTheyHaveBeenSlowForTheirTime) {
    const RestCase& c = GetParam();
    GameObject& object = placed("body", Vector3::zero());
    object.add_component<SphereCollider>(0.5f);
    Rigidbody& body = object.add_component<Rigidbody>();
    body.use_gravity = false;
    // Bodies that stand still keep the default sleep speed; the table's value is used only for
    // those that drift.
    body.sleep_speed = c.speed > 0.0f ? c.sleep_speed : body.sleep_speed;
    body.seconds_to_sleep = c.seconds_to_sleep;
    body.set_velocity(Vector3{c.speed, 0, 0});
    if (c.rests_after < 0.0f) {
        step(200);
        EXPECT_FALSE(body.is_sleeping());
        return;
    }
    // Rounded and not cut, since a float quotient such as 0.5 / 0.02 may come out just below 25
    // and lose a step. A wait of 0 gives 0 steps: the body is awake until the simulation runs.
    const int still_steps = static_cast<int>(std::lround(c.rests_after / Clock::physics_step_seconds));
    step(still_steps);
    EXPECT_FALSE(body.is_sleeping()) << "not yet";
    step(3);
    EXPECT_TRUE(body.is_sleeping());
    EXPECT_TRUE(vectors_near(body.velocity(), Vector3::zero())) << "a resting body stands still";
}

INSTANTIATE_TEST_SUITE_P(
    Rigidbody, BodiesAtRest,
    ::testing::Values(RestCase{"BulletsOwnWait", 2.0f, 0.0f, 0.8f, 2.0f},
                      RestCase{"AShorterWait", 0.5f, 0.0f, 0.8f, 0.5f},
                      RestCase{"NoWaitAtAll", 0.0f, 0.0f, 0.8f, 0.0f},
                      RestCase{"ALongerWaitIsBulletsOwn", 5.0f, 0.0f, 0.8f, 2.0f},
                      RestCase{"ADriftBelowTheSleepSpeedCountsAsStill", 0.5f, 1.0f, 1.2f, 0.5f},
                      RestCase{"ADriftAboveItNever", 0.5f, 1.0f, 0.8f, -1.0f}),
    [](const ::testing::TestParamInfo<RestCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(PhysicsRigidbody, ASoonerRestGivenToASlidingBodyCountsOnceItStops) {
    ground();
    Rigidbody& body = box("crate", Vector3{0, 0.5f, 0}, Vector3::one()).game_object().add_component<Rigidbody>();
    body.set_velocity(Vector3{3, 0, 0});
    step(5);
    body.seconds_to_sleep = 0.3f;
    step(20);
    EXPECT_FALSE(body.is_sleeping()) << "still sliding";
    EXPECT_GT(body.velocity().x, 0.5f);
    // This makes 65 steps in all, 1.3 s, so Bullet's own 2 s could not have put the body to sleep
    // yet.
    step(40);
    EXPECT_TRUE(body.is_sleeping()) << "it stopped within a second and rests 0.3 s later, not 2 s later";
}

}  // namespace
}  // namespace zw
