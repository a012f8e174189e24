// Boxes of the query-only worlds' objects in their broadphase trees. Bullet
// files a box 5 cm larger than it is and files it again, out of the tree
// and back in from the root, whenever it leaves that: a walking zombie does
// so nearly every step, and the first query after a step paid for every one
// of them. Filed with a wider margin, a box is filed again only every few
// steps. Rays and overlaps test the colliders' own shapes after the trees,
// so what they find does not change.
#include "platform/physics/physics_impl.h"

namespace zw {

namespace {

constexpr btScalar query_filing_margin = 0.15f;

}  // namespace

void PhysicsSystem::Impl::refile(btDbvtBroadphase& broadphase, detail::Body& body) {
    mark_finder_placed(body);
    auto* proxy = static_cast<btDbvtProxy*>(body.object->getBroadphaseHandle());
    if (proxy == nullptr) return;
    // Only pair finding moves a proxy to the tree of those that stand still,
    // and these worlds never look for pairs; should one be there, Bullet files it.
    if (proxy->stage == btDbvtBroadphase::STAGECOUNT) {
        body.home->updateSingleAabb(body.object.get());
        return;
    }
    // The box as Bullet keeps it: the shape's, widened by the distance at
    // which contacts break.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    proxy->m_aabbMin = body.finder_box.Mins() - threshold;
    proxy->m_aabbMax = body.finder_box.Maxs() + threshold;
    btDbvtVolume box = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    if (proxy->leaf->volume.Contain(box)) return;
    box.Expand(btVector3(query_filing_margin, query_filing_margin, query_filing_margin));
    broadphase.m_sets[0].update(proxy->leaf, box);
}

}  // namespace zw
