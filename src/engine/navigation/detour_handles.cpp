/*
 * Gives each Detour object back through the library's matching free function, because Detour
 * allocates them with its own allocator.
 */
#include "engine/navigation/detour_handles.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace zw {

void DetourDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void DetourDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
void DetourDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

}  // namespace zw
