/*
 * Adds the engine's systems to a world in a fixed order. It has to run before particle systems and
 * widgets switch on, because these sign in with systems that must already be there.
 */
#include "platform/engine/engine_systems.h"

#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/effects/effects_system.h"
#include "platform/input/input_system.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/world.h"
#include "platform/ui/widget_roster.h"
#include "platform/visibility/visibility_system.h"

namespace zw {

void install_engine_systems(World& world, EngineSetup setup) {
    world.add_system<InputSystem>();
    // The reference is kept for EffectsSystem, whose particles collide with this world's
    // colliders, so physics has to be added first.
    PhysicsSystem& physics = world.add_system<PhysicsSystem>();
    world.add_system<NavigationSystem>(world, setup.navigation);
    world.add_system<EffectsSystem>(physics);
    world.add_system<AnimationSystem>();
    // An AudioSystem is added either way; without a supplied audio object it is
    // default-constructed.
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
