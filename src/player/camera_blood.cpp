/*
 * Turns a signed hit angle into one of eight groups of particle effects and starts that group.
 * Positive angles lead to the left-hand groups and negative ones to the right, with top and bottom
 * shared by both signs. Choosing is kept apart from playing, so the choice can be asked for
 * without starting anything.
 */
#include "player/camera_blood.h"

#include "engine/effects/particle_system.h"
#include "engine/scene/clone_map.h"

namespace zw {

// The bands are half-open on the side nearer to 0 degrees; straight ahead
// and straight behind each get a 45-degree band, the sides and corners too.
const CameraBlood::Massiv* CameraBlood::group_for(float angle) const {
    if (angle > 157.5f && angle <= 180.0f) return &top_blood;
    if (angle > 112.5f && angle <= 157.5f) return &left_top_blood;
    if (angle > 67.5f && angle <= 112.5f) return &left_blood;
    // The lower bound is left out and the upper one kept: 22.5 still plays bottom_blood, while
    // -22.5 already plays right_bottom_blood.
    if (angle > 22.5f && angle <= 67.5f) return &left_bottom_blood;
    if (angle > 0.0f && angle <= 22.5f) return &bottom_blood;
    if (angle > -22.5f && angle < 0.0f) return &bottom_blood;
    if (angle > -67.5f && angle <= -22.5f) return &right_bottom_blood;
    if (angle > -112.5f && angle <= -67.5f) return &right_blood;
    if (angle > -157.5f && angle <= -112.5f) return &right_top_blood;
    if (angle >= -180.0f && angle <= -157.5f) return &top_blood;
    // NaN also ends here, since it fails every comparison.
    return nullptr;
}

void CameraBlood::FindNeededMassiv(float angle) {
    if (const Massiv* group = group_for(angle)) PlayMassiv(*group);
}

void CameraBlood::PlayMassiv(const Massiv& massiv_to_play) {
    for (const Ref<ParticleSystem>& effect : massiv_to_play) {
        // An empty slot is skipped and the rest of the group still plays.
        if (effect) effect->play();
    }
}

void CameraBlood::remap_clone_links(const CloneMap& map) {
    // A group added to the class must be listed here too, or its links are not remapped in a
    // clone.
    for (Massiv* group : {&top_blood, &bottom_blood, &right_blood, &left_blood, &left_top_blood,
                          &left_bottom_blood, &right_top_blood, &right_bottom_blood}) {
        for (Ref<ParticleSystem>& effect : *group) map(effect);
    }
}

}  // namespace zw
