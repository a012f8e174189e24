#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/effects/particle_test_world.h"
#include "engine/scene/game_object.h"

namespace zw {
namespace {

// Emitters built in the order given, each switched on as it is made, so
// that the order they were made in is the order they switched on in.
class EffectOrder : public ::testing::Test {
protected:
    World world{7};
    EffectsSystem& effects = world.add_system<EffectsSystem>();

    // One particle per play, living `lifetime` seconds.
    ParticleSystem& add_emitter(const std::string& name, float lifetime) {
        GameObject& object = world.create_object(name);
        object.set_active(false);
        ParticleSystem& system = object.add_component<ParticleSystem>();
        make_quiet(system);
        system.loop = false;
        system.duration = ParticleSystem::shortest_duration;
        system.emission.bursts = {{0.0f, 1}};
        system.start_lifetime = lifetime;
        system.cone_angle = 60.0f;  // each particle takes its own draws of the world's numbers
        object.set_active(true);
        return system;
    }
};

TEST_F(EffectOrder, EffectsStepInTheOrderTheySwitchedOnWhateverOrderTheyWerePlayedIn) {
    World other{7};
    other.add_system<EffectsSystem>();
    const auto emitters = [](World& in) {
        std::vector<ParticleSystem*> made;
        for (const char* name : {"first", "second"}) {
            GameObject& object = in.create_object(name);
            object.set_active(false);
            ParticleSystem& system = object.add_component<ParticleSystem>();
            make_quiet(system);
            system.emission.bursts = {{0.0f, 1}};
            system.cone_angle = 60.0f;
            object.set_active(true);
            made.push_back(&system);
        }
        return made;
    };
    const std::vector<ParticleSystem*> here = emitters(world);
    const std::vector<ParticleSystem*> there = emitters(other);
    here[0]->play();
    here[1]->play();
    there[1]->play();
    there[0]->play();
    world.run_frame(particle_frame);
    other.run_frame(particle_frame);
    for (std::size_t i = 0; i < here.size(); ++i) {
        ASSERT_EQ(here[i]->particle_count(), 1);
        ASSERT_EQ(there[i]->particle_count(), 1);
        EXPECT_EQ(here[i]->particles()[0].velocity, there[i]->particles()[0].velocity) << here[i]->game_object().name();
    }
}

// Runs a reaction when its object is switched off.
class SwitchOffReaction : public Cloneable<SwitchOffReaction> {
public:
    std::function<void()> reaction;
    void on_disable() override {
        if (reaction) reaction();
    }
};

enum class Change { PlayBehind, PlayAhead, OffAndOnAgainAhead };

struct OrderCase {
    const char* name;
    Change change;
    bool emits_in_that_frame;
};

class EffectStartedOnTheWay : public EffectOrder, public ::testing::WithParamInterface<OrderCase> {};

// The middle effect's particle dies in the third frame, which ends its play,
// and its stop action switches its object off in the middle of the effects'
// step.
TEST_P(EffectStartedOnTheWay, IsSteppedInTheSameFrameOnlyWhenItsTurnIsStillAhead) {
    ParticleSystem& behind = add_emitter("behind", 1.0f);
    ParticleSystem& ending = add_emitter("ending", 0.1f);
    ParticleSystem& ahead = add_emitter("ahead", 1.0f);
    ending.stop_action = StopAction::Disable;
    ahead.play_on_enable = GetParam().change == Change::OffAndOnAgainAhead;
    ending.play();
    world.run_frames(2, particle_frame);
    ASSERT_EQ(ending.particle_count(), 1);

    ParticleSystem& started = GetParam().change == Change::PlayBehind ? behind : ahead;
    ending.game_object().add_component<SwitchOffReaction>().reaction = [&] {
        if (GetParam().change == Change::OffAndOnAgainAhead) {
            ahead.game_object().set_active(false);
            ahead.game_object().set_active(true);
        } else {
            started.play();
        }
    };
    world.run_frame(particle_frame);
    ASSERT_FALSE(ending.game_object().active_self());
    EXPECT_EQ(started.particle_count(), GetParam().emits_in_that_frame ? 1 : 0);
    world.run_frame(particle_frame);
    EXPECT_EQ(started.particle_count(), 1) << "it plays from the next frame in any case";
}

INSTANTIATE_TEST_SUITE_P(Order, EffectStartedOnTheWay,
                         ::testing::Values(OrderCase{"PlayBehind", Change::PlayBehind, false},
                                           OrderCase{"PlayAhead", Change::PlayAhead, true},
                                           OrderCase{"OffAndOnAgainAhead", Change::OffAndOnAgainAhead, true}),
                         [](const ::testing::TestParamInfo<OrderCase>& each) { return each.param.name; });

}  // namespace
}  // namespace zw
