#include "player/upper_body_aim.h"

#include "engine/animation/animator.h"
#include "engine/math/quaternion.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/transform.h"

namespace zw {

// After the animation pass, so the pose is this frame's; the next physics
// step aims with it.
void UpperBodyAim::on_late_frame() {
    if (!source) return;
    // A positive angle about x tilts forward downward.
    transform().set_local_rotation(Quaternion::euler(-source->get_float(hash_TestUP_), 0.0f, 0.0f));
}

void UpperBodyAim::remap_clone_links(const CloneMap& map) { map(source); }

}  // namespace zw
