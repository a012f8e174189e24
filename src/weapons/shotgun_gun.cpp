#include "weapons/shotgun_gun.h"

#include "manager/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_system.h"
#include "engine/math/mathf.h"
#include "engine/scene/world.h"
#include "player/player_move.h"

namespace zw {

// One sound and one flash per request, whatever the pellets do.
void ShotgunGun::Shot() {
    if (shot_ps) shot_ps->play();
    pm->shhot = false;
    if (bullet_ps) bullet_ps->play();
    if (a_s && GameManager::audio_in_game) a_s->play();
    for (int pellet = 0; pellet < pellets; ++pellet) {
        const float amplitude = spread_at_shot() + first_shot_amplitude;
        const Vector2 first = world().random().inside_unit_circle();
        const Vector2 second = world().random().inside_unit_circle();
        const float pitch = clamp(amplitude * first.x, -max_razbros, max_razbros);
        const float yaw = clamp(amplitude * second.y, -max_razbros, max_razbros);
        fire_ray(fire_empty ? spread_direction(*fire_empty, pitch, yaw) : transform().forward());
    }
    // Every pellet left the fire point facing world +Z, and the flash and
    // tracer on it with it: they are turned along the aim once it is done.
    send_along(shot_ps, transform().forward());
    send_along(bullet_ps, transform().forward());
}

}  // namespace zw
