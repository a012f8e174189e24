#pragma once
// A facility that the world drives at fixed points of its frame: input,
// physics, navigation, animation, effects, visibility. Systems are owned by
// the world and outlive every object in it, so components may keep plain
// references to them.
namespace zw {

class Clock;
class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    virtual void attach(World&) {}                // once, as the world takes it in

    virtual void begin_frame() {}                 // before anything else (input sampling)
    virtual void physics_step(float) {}           // each fixed step, after components' physics step
    virtual void after_physics_step() {}          // each fixed step, after the simulation (triggers)
    virtual void frame_update(float) {}           // after components' frame step and routines
    virtual void animate(const Clock&) {}         // animators and their events
    virtual void after_late_frame() {}            // after late step (visibility)
    virtual void before_scene_unload() {}         // the scene's objects are about to go
};

}  // namespace zw
