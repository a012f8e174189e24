#include "platform/physics/trigger_finder.h"

#include <algorithm>
#include <bit>

namespace zw::detail {
namespace {

// The margin of a body's fat AABB. A body is re-inserted (taken out of its
// tree and put back, then looked up) only once its box leaves its fat AABB,
// and in a jostling pile at 0.15 m a fifth of all bodies did so
// every step. A wider box keeps more pairs whose boxes merely come near,
// but those cost one box test a step, and every pair's exact boxes are
// tested before its shapes are, so what touches is the same at any margin.
constexpr btScalar fat_margin = 0.8f;

// A pair needs a trigger in it, and each side's layers must meet the other's.
bool may_pair(const Body& a, const Body& b) {
    if (&a == &b) return false;
    if (a.kind != BodyKind::Trigger && b.kind != BodyKind::Trigger) return false;
    return (a.finder_meets & b.layers) != 0 && (b.finder_meets & a.layers) != 0;
}

class Candidates : public btDbvt::ICollide {
public:
    explicit Candidates(std::vector<Body*>& found) : found_(found) {}
    void Process(const btDbvtNode* leaf) override { found_.push_back(static_cast<Body*>(leaf->data)); }

private:
    std::vector<Body*>& found_;
};

}  // namespace

btDbvtVolume TriggerFinder::box_of(const Body& body) { return body.shape_box.in_world(body.object->getWorldTransform()); }

TriggerFinder::~TriggerFinder() {
    // The bodies keep their leaves' addresses; the trees free the nodes.
    for (Tree& tree : trees_) tree.tree.clear();
}

std::size_t TriggerFinder::tree_for(LayerMask layers) {
    if (std::popcount(layers) != 1) return mixed_tree;
    return static_cast<std::size_t>(std::countr_zero(layers));
}

PairIndex::Key TriggerFinder::key(const Body& a, const Body& b) {
    return PairIndex::key(reinterpret_cast<std::uintptr_t>(&a), reinterpret_cast<std::uintptr_t>(&b));
}

void TriggerFinder::place(Body& body, LayerMask meets) {
    const bool box_known = body.finder_box_known;
    body.finder_box_known = false;
    if (!body.object || body.layers == 0) {
        remove(body);
        return;
    }
    if (!box_known) body.finder_box = box_of(body);
    btDbvtVolume box = body.finder_box;
    const std::size_t tree = tree_for(body.layers);
    if (body.finder_leaf != nullptr && (tree != body.finder_tree || meets != body.finder_meets)) remove(body);
    body.finder_meets = meets;
    if (body.finder_leaf == nullptr) {
        insert(body, box);
        look_for_pairs(body);
        return;
    }
    if (body.finder_fat_aabb.Contain(box)) return;
    trees_[tree].tree.update(body.finder_leaf, box, fat_margin);
    body.finder_fat_aabb = body.finder_leaf->volume;
    look_for_pairs(body);
}

void TriggerFinder::insert(Body& body, const btDbvtVolume& box) {
    const std::size_t tree = tree_for(body.layers);
    btDbvtVolume fat = box;
    fat.Expand(btVector3(fat_margin, fat_margin, fat_margin));
    body.finder_leaf = trees_[tree].tree.insert(fat, &body);
    body.finder_fat_aabb = fat;
    body.finder_tree = tree;
    if (body.kind == BodyKind::Trigger) ++trees_[tree].triggers;
}

void TriggerFinder::look_for_pairs(Body& body) {
    std::vector<Body*>& found = candidates_;
    found.clear();
    Candidates candidates(found);
    const btDbvtVolume& fat = body.finder_leaf->volume;
    const bool trigger = body.kind == BodyKind::Trigger;
    for (std::size_t i = 0; i < trees_.size(); ++i) {
        const Tree& tree = trees_[i];
        if (tree.tree.m_root == nullptr || (!trigger && tree.triggers == 0)) continue;
        if (i != mixed_tree && (body.finder_meets & layer_bit(static_cast<int>(i))) == 0) continue;
        tree.tree.collideTV(tree.tree.m_root, fat, candidates);
    }
    for (Body* other : found) {
        if (may_pair(body, *other)) add_pair(body, *other);
    }
}

void TriggerFinder::add_pair(Body& a, Body& b) {
    if (!index_.insert(key(a, b), static_cast<std::uint32_t>(pairs_.size()))) return;
    pairs_.push_back({&a, &b});
    ++a.finder_pairs;
    ++b.finder_pairs;
}

// The last pair takes the removed one's place, so the index of that one moves.
void TriggerFinder::remove_pair_at(std::size_t place) {
    Pair& pair = pairs_[place];
    --pair.a->finder_pairs;
    --pair.b->finder_pairs;
    index_.erase(key(*pair.a, *pair.b));
    pair = pairs_.back();
    pairs_.pop_back();
    if (place < pairs_.size()) index_.move(key(*pairs_[place].a, *pairs_[place].b), static_cast<std::uint32_t>(place));
}

void TriggerFinder::remove(Body& body) {
    if (body.finder_leaf == nullptr) return;
    Tree& tree = trees_[body.finder_tree];
    tree.tree.remove(body.finder_leaf);
    if (body.kind == BodyKind::Trigger) --tree.triggers;
    body.finder_leaf = nullptr;
    if (body.finder_pairs == 0) return;
    for (std::size_t i = 0; i < pairs_.size() && body.finder_pairs > 0;) {
        Pair& pair = pairs_[i];
        if (pair.a != &body && pair.b != &body) {
            ++i;
            continue;
        }
        remove_pair_at(i);
    }
}

// A horde's bodies lie all over the heap, and each kept pair reads two of
// them: the boxes of pairs a few places on are asked for while the
// current one is tested, so that the waits on memory overlap.
void TriggerFinder::prefetch_boxes(std::size_t place) const {
    const Pair& pair = pairs_[place];
    for (const Body* body : {pair.a, pair.b}) {
        const char* first = reinterpret_cast<const char*>(&body->finder_box);
        const char* last = reinterpret_cast<const char*>(&body->finder_fat_aabb + 1) - 1;
        __builtin_prefetch(first);
        __builtin_prefetch(last);
    }
}

const std::vector<TriggerFinder::Pair>& TriggerFinder::meeting_pairs() {
    constexpr std::size_t ahead = 32;
    meeting_.clear();
    for (std::size_t i = 0; i < pairs_.size();) {
        if (i + ahead < pairs_.size()) prefetch_boxes(i + ahead);
        const Pair& pair = pairs_[i];
        // The bodies' copies of their leaves' boxes: the leaves lie elsewhere.
        if (!Intersect(pair.a->finder_fat_aabb, pair.b->finder_fat_aabb)) {
            remove_pair_at(i);  // the last pair takes its place and is tested next
            continue;
        }
        if (Intersect(pair.a->finder_box, pair.b->finder_box)) meeting_.push_back(pair);
        ++i;
    }
    return meeting_;
}

}  // namespace zw::detail
