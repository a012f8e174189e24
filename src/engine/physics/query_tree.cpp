/*
 * Files bodies by bounding box in a btDbvt and gathers those near a given box. insert stores the
 * leaf and a copy of its box in the body itself; move and remove work from those fields, and a
 * null query_leaf means the body is not filed. The leaves hold plain Body pointers, so a body must
 * be removed before it is destroyed.
 */
#include "engine/physics/query_tree.h"

#include "engine/physics/physics_body.h"

namespace zw::detail {
namespace {

class LeafCollector : public btDbvt::ICollide {
public:
    explicit LeafCollector(std::vector<btCollisionObject*>& found) : found_(found) {}
    void Process(const btDbvtNode* leaf) override {
        found_.push_back(static_cast<Body*>(leaf->data)->object.get());
    }

private:
    std::vector<btCollisionObject*>& found_;
};

}  // namespace

QueryTree::~QueryTree() { tree_.clear(); }

// The body must not be filed already, or its earlier leaf would stay in the tree with nothing
// pointing to it.
void QueryTree::insert(Body& body, const btDbvtVolume& box) {
    body.query_leaf = tree_.insert(box, &body);
    body.query_fat_aabb = box;
}

void QueryTree::move(Body& body, const btDbvtVolume& box) {
    if (body.query_leaf == nullptr || body.query_fat_aabb.Contain(box)) return;
    btDbvtVolume fat = box;
    fat.Expand(btVector3(margin, margin, margin));
    tree_.update(body.query_leaf, fat);
    body.query_fat_aabb = fat;
}

void QueryTree::remove(Body& body) {
    if (body.query_leaf == nullptr) return;
    tree_.remove(body.query_leaf);
    body.query_leaf = nullptr;
}

// The effort grows with the tree: 4000 leaves get 41 passes.
void QueryTree::tidy() { tree_.optimizeIncremental(1 + tree_.m_leaves / 100); }

void QueryTree::collect(const btVector3& low, const btVector3& high, std::vector<btCollisionObject*>& found) const {
    LeafCollector collector(found);
    tree_.collideTV(tree_.m_root, btDbvtVolume::FromMM(low, high), collector);
}

}  // namespace zw::detail
