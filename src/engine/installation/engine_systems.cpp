/*
 * Fills a world with its engine systems through a fixed series of add_system() calls, passing on
 * the navigation settings and the audio backend from the setup.
 */
#include "engine/installation/engine_systems.h"

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/effects/effects_system.h"
#include "engine/input/input_system.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/world.h"
#include "engine/ui/widget_roster.h"
#include "engine/visibility/visibility_system.h"

namespace zw {

void install_engine_systems(World& world, EngineSetup setup) {
    world.add_system<InputSystem>();
    // The reference is kept because the effects system is constructed from it below, so physics
    // has to be added first.
    PhysicsSystem& physics = world.add_system<PhysicsSystem>();
    world.add_system<NavigationSystem>(world, setup.navigation);
    world.add_system<EffectsSystem>(physics);
    world.add_system<AnimationSystem>();
    // A backend can have only one owner, so it is moved out of the by-value setup.
    if (setup.audio) {
        world.add_system<AudioSystem>(std::move(setup.audio));
    } else {
        world.add_system<AudioSystem>();
    }
    world.add_system<VisibilitySystem>();
    // Before any widget signs in, so that none adds it during a frame.
    world.add_system<WidgetRoster>();
}

}  // namespace zw
