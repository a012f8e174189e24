#pragma once
// Owning handles for the Detour objects, so that headers need not pull in the
// library and nothing is freed twice or forgotten on a failed bake.
#include <memory>

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace zw {

struct DetourDeleter {
    void operator()(dtNavMesh* mesh) const;
    void operator()(dtNavMeshQuery* query) const;
    void operator()(dtCrowd* crowd) const;
};

using NavMeshHandle = std::unique_ptr<dtNavMesh, DetourDeleter>;
using NavQueryHandle = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using CrowdHandle = std::unique_ptr<dtCrowd, DetourDeleter>;

}  // namespace zw
