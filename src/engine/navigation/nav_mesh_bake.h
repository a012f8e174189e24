#pragma once
// Recast's pipeline from boxes to a one-tile Detour navmesh: rasterize
// surfaces and solids, filter what an agent cannot stand on, erode by the agent's
// radius, split into regions, trace and simplify their outlines, and pack the
// polygons for Detour.
#include <string>

#include "engine/navigation/detour_handles.h"
#include "engine/navigation/nav_bake_input.h"
#include "engine/navigation/navigation_settings.h"

namespace zw {

struct NavMeshBake {
    NavMeshHandle mesh;    // empty when the bake failed
    int polygon_count = 0;
    std::string problem;  // why it failed
};

NavMeshBake bake_nav_mesh(const NavBakeInput& input, const NavMeshBakeSettings& settings);

}  // namespace zw
