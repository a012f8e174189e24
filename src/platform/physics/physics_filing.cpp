// Boxes of the query-only worlds' objects in their broadphase trees. Bullet
// files a box 5 cm larger than it is and files it again, out of the tree
// and back in from the root, whenever it leaves that: a walking zombie does
// so nearly every step, and the first query after a step paid for every one
// of them. Filed with a wider margin, a box is filed again only every few
// steps. Rays and overlaps test the colliders' own shapes after the trees,
// so what they find does not change.
//
// In a settled, jostling horde of 4000 at 0.15 m, 15 % of the moved bodies
// were filed again every frame, each a walk through the tree that missed
// the cache at nearly every node; at 0.4 m, 7 %. The few rays a frame that
// cross the horde test a few more boxes for it.
#include "platform/physics/physics_impl.h"

namespace zw {

namespace {

constexpr btScalar query_filing_margin = 0.4f;

}  // namespace

// A moved body checks the copy of its filed box it keeps, and its proxy's
// address, so that only a body due to be filed again visits its Bullet
// object's broadphase handle, proxy and leaf, each a cache miss in a horde of
// thousands. The proxy's own box is only read by pair finding,
// which these worlds never do; it is set whenever the leaf is.
void PhysicsSystem::Impl::refile(btDbvtBroadphase& broadphase, detail::Body& body) {
    mark_finder_placed(body);
    // The box as Bullet keeps it: the shape's, widened by the distance at
    // which contacts break.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    const btVector3 low = body.finder_box.Mins() - threshold;
    const btVector3 high = body.finder_box.Maxs() + threshold;
    btDbvtVolume box = btDbvtVolume::FromMM(low, high);
    if (body.query_filed.Contain(box)) return;
    btDbvtProxy* proxy = body.query_proxy;
    if (proxy == nullptr) return;
    // Only pair finding moves a proxy to the tree of those that stand still,
    // and these worlds never look for pairs; should one be there, Bullet files it.
    if (proxy->stage == btDbvtBroadphase::STAGECOUNT) {
        body.home->updateSingleAabb(body.object.get());
        note_query_leaf(body);
        return;
    }
    proxy->m_aabbMin = low;
    proxy->m_aabbMax = high;
    box.Expand(btVector3(query_filing_margin, query_filing_margin, query_filing_margin));
    broadphase.m_sets[0].update(proxy->leaf, box);
    body.query_filed = box;
}

void PhysicsSystem::Impl::note_query_leaf(detail::Body& body) {
    body.query_proxy = static_cast<btDbvtProxy*>(body.object->getBroadphaseHandle());
    if (body.query_proxy != nullptr) body.query_filed = body.query_proxy->leaf->volume;
}

}  // namespace zw
