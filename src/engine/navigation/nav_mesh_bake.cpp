/*
 * Turns a triangle soup and its solid boxes into a one-tile Detour navmesh. bake_nav_mesh runs the
 * stages in order: make_config converts metres to voxels, voxelize builds the eroded and
 * partitioned compact field, trace_polygons outlines its regions as polygons, and pack_for_detour
 * copies them into Detour's format. Each stage signals failure with an empty handle, which
 * bake_nav_mesh turns into a message in the result. Intermediate Recast objects are held by
 * RecastPtr, so an early return frees them.
 */
#include "engine/navigation/nav_mesh_bake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace zw {
namespace {

// Every walkable polygon gets this flag; the crowd's default filter accepts it.
constexpr unsigned short walk_flag = 1;
// When spans of a column overlap Recast merges them, and if their tops lie
// within this many voxels it keeps whichever mark is walkable. One voxel: an
// obstacle more than a cell height above the floor stays carved, even one
// low enough to step onto.
constexpr int flag_merge_threshold = 1;

// Recast objects must go back through their matching rcFree function rather than delete; the
// overloads let one deleter serve every RecastPtr.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Rounding leans to the strict side: height and radius go up, climb goes down. With 0.1 m cell
// height, an agent of 1.95 m needs 20 free voxels and a climb of 0.45 m allows 4. Fields not set
// here stay zero, among them borderSize, as a single tile has no neighbours to overlap.
rcConfig make_config(const NavBakeInput& soup, const NavMeshBakeSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.max_slope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
    cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / s.cell_height));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
    cfg.maxEdgeLen = static_cast<int>(s.max_edge_length / s.cell_size);
    cfg.maxSimplificationError = s.max_edge_error;
    // The settings give the side of a square and Recast wants a cell count, so a side of 8 becomes
    // 64 cells and 20 becomes 400.
    cfg.minRegionArea = s.min_region_size * s.min_region_size;
    cfg.mergeRegionArea = s.merge_region_size * s.merge_region_size;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // A sample distance below 0.9 cells switches detail sampling off; otherwise it is scaled to
    // world units, so 6 cells of 0.2 m give 1.2 m.
    cfg.detailSampleDist = s.detail_sample_distance < 0.9f ? 0.0f : s.cell_size * s.detail_sample_distance;
    cfg.detailSampleMaxError = s.cell_height * s.detail_sample_max_error;
    const Vector3 lo = soup.bounds_min;
    const Vector3 hi = soup.bounds_max;
    cfg.bmin[0] = lo.x;
    cfg.bmin[1] = lo.y;
    cfg.bmin[2] = lo.z;
    cfg.bmax[0] = hi.x;
    cfg.bmax[1] = hi.y;
    cfg.bmax[2] = hi.z;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Walkable boxes are marked by slope (their tops become floor); obstacle
// triangles stay unwalkable. The soup lists walkable boxes first: a span
// merged into a higher one that was there before it takes that one's mark
// or its own, whichever is walkable, so floor laid after an obstacle's side
// walls would mark the obstacle's rim as floor.
std::vector<unsigned char> triangle_areas(rcContext& ctx, const NavBakeInput& soup, float max_slope) {
    // rcMarkWalkableTriangles only writes the triangles that pass the slope test, so the rest must
    // start as RC_NULL_AREA. It tests the upward part of the normal, which is why the winding
    // matters: a box's underside points down and never passes.
    std::vector<unsigned char> areas(static_cast<std::size_t>(soup.triangle_count()), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, max_slope, soup.vertices.data(), soup.vertex_count(), soup.indices.data(),
                            soup.triangle_count(), areas.data());
    // Has to follow the slope marking, which knows nothing of obstacles and would leave their flat
    // tops walkable.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (soup.blocking[i] != 0) areas[i] = RC_NULL_AREA;
    }
    return areas;
}

// One column of a solid, from where the vertical line through the cell's
// centre enters the box to where it leaves.
void add_solid_column(rcContext& ctx, rcHeightfield& hf, const SolidBox& box, int x, int z) {
    float low = 0.0f;
    float high = 0.0f;
    const float cx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs;
    const float cz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
    if (!vertical_extent(box, cx, cz, low, high)) return;
    // Spans count voxels up from the bottom of the grid, so the world heights are made relative to
    // it first.
    low -= hf.bmin[1];
    high -= hf.bmin[1];
    if (high < 0.0f || low > hf.bmax[1] - hf.bmin[1]) return;
    // Floor and ceil widen the span to whole voxels: with 0.1 m cells, 0.25 to 1.03 becomes 2 to
    // 11. Capping smin one below the limit leaves room for smax to be at least smin + 1, so even a
    // thin solid fills one voxel and the clamp's bounds stay in order.
    const int smin = std::clamp(static_cast<int>(std::floor(low / hf.ch)), 0, RC_SPAN_MAX_HEIGHT - 1);
    const int smax = std::clamp(static_cast<int>(std::ceil(high / hf.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
    rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), RC_NULL_AREA,
              flag_merge_threshold);
}

// Clamping keeps a coordinate on or beyond the grid's edge in a real cell: with 300 cells of 0.2 m
// from 0, a coordinate of 60 would give 300 and becomes 299.
int cell_index(float coordinate, float origin, float cell_size, int cells) {
    return std::clamp(static_cast<int>(std::floor((coordinate - origin) / cell_size)), 0, cells - 1);
}

// Solid boxes are added after every surface, as unwalkable spans; where a
// solid's top meets a floor surface the floor keeps its mark, so only what
// lies under a box is closed.
void fill_solids(rcContext& ctx, const NavBakeInput& soup, rcHeightfield& hf) {
    for (const SolidBox& box : soup.solids) {
        // The summed absolute half edges give the box's reach along each world axis. A box with
        // half edges of 1, turned 45 degrees about y, reaches about 1.41 in x and z. Cells in this
        // rectangle that the box itself misses are dropped by vertical_extent.
        const float reach_x = std::fabs(box.axes[0].x) + std::fabs(box.axes[1].x) + std::fabs(box.axes[2].x);
        const float reach_z = std::fabs(box.axes[0].z) + std::fabs(box.axes[1].z) + std::fabs(box.axes[2].z);
        const int x0 = cell_index(box.centre.x - reach_x, hf.bmin[0], hf.cs, hf.width);
        const int x1 = cell_index(box.centre.x + reach_x, hf.bmin[0], hf.cs, hf.width);
        const int z0 = cell_index(box.centre.z - reach_z, hf.bmin[2], hf.cs, hf.height);
        const int z1 = cell_index(box.centre.z + reach_z, hf.bmin[2], hf.cs, hf.height);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) add_solid_column(ctx, hf, box, x, z);
        }
    }
}

RecastPtr<rcCompactHeightfield> voxelize(rcContext& ctx, const NavBakeInput& soup, const rcConfig& cfg,
                                         const NavMeshBakeSettings& s) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return nullptr;
    }
    const std::vector<unsigned char> areas = triangle_areas(ctx, soup, s.max_slope);
    if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), soup.vertex_count(), soup.indices.data(), areas.data(),
                              soup.triangle_count(), *solid, flag_merge_threshold)) {
        return nullptr;
    }
    fill_solids(ctx, soup, *solid);
    // This filter can make spans walkable, while the next two only take the mark away; run after
    // them, it could reopen ledges they had closed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    // The compact field keeps its own copy of the open spans, so the heightfield can be freed when
    // this function returns.
    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return nullptr;
    }
    // Erosion comes first so that the distance field and regions see only ground where the agent's
    // centre fits; rcBuildRegions in turn reads the distance field built just before it.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
    return chf;
}

struct PolygonMeshes {
    RecastPtr<rcPolyMesh> polys;
    RecastPtr<rcPolyMeshDetail> detail;
};

PolygonMeshes trace_polygons(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& cfg) {
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
    PolygonMeshes out{RecastPtr<rcPolyMesh>(rcAllocPolyMesh()), RecastPtr<rcPolyMeshDetail>(rcAllocPolyMeshDetail())};
    if (!out.polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.polys)) return {};
    if (!out.detail ||
        !rcBuildPolyMeshDetail(&ctx, *out.polys, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail)) {
        return {};
    }
    // rcBuildPolyMesh leaves the flags at zero, and Detour's query filter rejects a polygon that
    // shares no flag with it, so without this step the mesh would load but nothing could walk on
    // it.
    for (int i = 0; i < out.polys->npolys; ++i) {
        if (out.polys->areas[i] == RC_WALKABLE_AREA) out.polys->flags[i] = walk_flag;
    }
    return out;
}

NavMeshHandle pack_for_detour(const PolygonMeshes& meshes, const rcConfig& cfg, const NavMeshBakeSettings& s) {
    const rcPolyMesh& pm = *meshes.polys;
    const rcPolyMeshDetail& dm = *meshes.detail;
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = dm.meshes;
    params.detailVerts = dm.verts;
    params.detailVertsCount = dm.nverts;
    params.detailTris = dm.tris;
    params.detailTriCount = dm.ntris;
    // These three are in world units, unlike the voxel counts of the same names in cfg.
    params.walkableHeight = s.agent_height;
    params.walkableRadius = s.agent_radius;
    params.walkableClimb = s.max_climb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // The new buffer holds copies of everything params points to, so the Recast meshes need not
    // outlive this call.
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    NavMeshHandle mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the buffer to the mesh only once init succeeds. Until then it
    // belongs to this function, which must free it on failure.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    return mesh;
}

}  // namespace

NavMeshBake bake_nav_mesh(const NavBakeInput& soup, const NavMeshBakeSettings& settings) {
    NavMeshBake bake;
    // Without triangles the bounds were never grown from a point, so there is no grid to size.
    if (soup.empty()) {
        bake.problem = "there is no geometry to bake";
        return bake;
    }
    rcContext ctx(false);
    const rcConfig cfg = make_config(soup, settings);
    RecastPtr<rcCompactHeightfield> chf = voxelize(ctx, soup, cfg, settings);
    if (!chf) {
        bake.problem = "voxelizing the geometry failed (out of memory?)";
        return bake;
    }
    PolygonMeshes meshes = trace_polygons(ctx, *chf, cfg);
    // Testing polys is enough, since trace_polygons returns either both meshes or neither.
    if (!meshes.polys) {
        bake.problem = "tracing the walkable regions into polygons failed";
        return bake;
    }
    // Detour refuses to pack zero polygons, so catching this here reports the real cause instead
    // of a packing failure.
    if (meshes.polys->npolys == 0) {
        bake.problem = "no walkable surface is left after eroding by the agent radius";
        return bake;
    }
    bake.mesh = pack_for_detour(meshes, cfg, settings);
    if (!bake.mesh) {
        bake.problem = "packing the polygons for Detour failed (too many vertices for one tile?)";
        return bake;
    }
    bake.polygon_count = meshes.polys->npolys;
    return bake;
}

}  // namespace zw
