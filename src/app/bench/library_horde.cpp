/*
 * Runs one timed frame of the directly called libraries, with subclasses supplying the hit box,
 * ray and sphere steps.
 */
#include "app/bench/library_horde.h"

#include "app/bench/frame_stats.h"

namespace zw::bench {

void LibraryHorde::run_frame() {
    Stopwatch watch;
    follow_agents();
    parts_.hit_boxes = watch.lap();
    // Re-aiming is timed apart from the crowd update and added to it below.
    if (reaims_on(frame_)) crowd_.reaim(target_now());
    const double aiming = watch.lap();
    plan_queries(random_, crowd_.agent_count(), [this](int i) { return crowd_.position(i); }, batch_);
    fire_rays();
    parts_.rays = watch.lap();
    probe_spheres();
    parts_.overlaps = watch.lap();
    crowd_.update(frame_seconds);
    parts_.crowd = aiming + watch.lap();
    // Advanced last, so follow_agents and reaim see the same target position.
    ++frame_;
}

std::vector<Vector3> LibraryHorde::agent_positions() const {
    std::vector<Vector3> positions;
    for (int i = 0; i < crowd_.agent_count(); ++i) positions.push_back(crowd_.position(i));
    return positions;
}

}  // namespace zw::bench
