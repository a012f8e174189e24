#include "engine/physics/trigger_finder.h"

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

// A tree's leaf holds its body's handle.
void* leaf_data(std::uint32_t handle) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle)); }

class Candidates : public btDbvt::ICollide {
public:
    explicit Candidates(std::vector<std::uint32_t>& found) : found_(found) {}
    void Process(const btDbvtNode* leaf) override {
        found_.push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(leaf->data)));
    }

private:
    std::vector<std::uint32_t>& found_;
};

}  // namespace

btDbvtVolume TriggerFinder::box_of(const Body& body) { return body.shape_box.in_world(body.object->getWorldTransform()); }

TriggerFinder::~TriggerFinder() {
    for (Tree& tree : trees_) tree.tree.clear();
}

void TriggerFinder::open(Body& body) {
    Handle handle;
    if (free_records_.empty()) {
        handle = static_cast<Handle>(records_.size());
        records_.emplace_back();
    } else {
        handle = free_records_.back();
        free_records_.pop_back();
    }
    records_[handle] = Record{};
    records_[handle].body = &body;
    records_[handle].trigger = body.kind == BodyKind::Trigger;
    body.finder_handle = handle;
}

void TriggerFinder::close(Body& body) {
    remove(body.finder_handle);
    records_[body.finder_handle].body = nullptr;
    free_records_.push_back(body.finder_handle);
}

std::size_t TriggerFinder::tree_for(LayerMask layers) {
    if (std::popcount(layers) != 1) return mixed_tree;
    return static_cast<std::size_t>(std::countr_zero(layers));
}

// A pair needs a trigger in it, and each side's layers must meet the other's.
bool TriggerFinder::may_pair(Handle a, Handle b) const {
    if (a == b) return false;
    const Record& first = records_[a];
    const Record& second = records_[b];
    if (!first.trigger && !second.trigger) return false;
    return (first.meets & second.layers) != 0 && (second.meets & first.layers) != 0;
}

void TriggerFinder::place(Body& body, LayerMask meets) {
    const Handle handle = body.finder_handle;
    const bool box_known = body.finder_box_known;
    body.finder_box_known = false;
    if (!body.object || body.layers == 0) {
        remove(handle);
        return;
    }
    Record& record = records_[handle];
    if (!box_known) record.box = box_of(body);
    const std::size_t tree = tree_for(body.layers);
    if (record.leaf != nullptr && (tree != record.tree || meets != record.meets)) remove(handle);
    record.layers = body.layers;
    record.meets = meets;
    if (record.leaf == nullptr) {
        insert(handle);
        look_for_pairs(handle);
        return;
    }
    if (record.fat_aabb.Contain(record.box)) return;
    btDbvtVolume fat = record.box;  // the tree grows it by the margin
    trees_[tree].tree.update(record.leaf, fat, fat_margin);
    record.fat_aabb = record.leaf->volume;
    look_for_pairs(handle);
}

void TriggerFinder::insert(Handle handle) {
    Record& record = records_[handle];
    const std::size_t tree = tree_for(record.layers);
    btDbvtVolume fat = record.box;
    fat.Expand(btVector3(fat_margin, fat_margin, fat_margin));
    record.leaf = trees_[tree].tree.insert(fat, leaf_data(handle));
    record.fat_aabb = fat;
    record.tree = static_cast<std::uint32_t>(tree);
    if (record.trigger) ++trees_[tree].triggers;
}

void TriggerFinder::look_for_pairs(Handle handle) {
    std::vector<Handle>& found = candidates_;
    found.clear();
    Candidates candidates(found);
    const Record& record = records_[handle];
    for (std::size_t i = 0; i < trees_.size(); ++i) {
        const Tree& tree = trees_[i];
        if (tree.tree.m_root == nullptr || (!record.trigger && tree.triggers == 0)) continue;
        if (i != mixed_tree && (record.meets & layer_bit(static_cast<int>(i))) == 0) continue;
        tree.tree.collideTV(tree.tree.m_root, record.leaf->volume, candidates);
    }
    for (Handle other : found) {
        if (may_pair(handle, other)) add_pair(handle, other);
    }
}

void TriggerFinder::add_pair(Handle a, Handle b) {
    if (!index_.insert(key(a, b), static_cast<std::uint32_t>(pairs_.size()))) return;
    pairs_.push_back({a, b});
    ++records_[a].pairs;
    ++records_[b].pairs;
}

// The last pair takes the removed one's place, so the index of that one moves.
void TriggerFinder::remove_pair_at(std::size_t place) {
    HandlePair& pair = pairs_[place];
    --records_[pair.a].pairs;
    --records_[pair.b].pairs;
    index_.erase(key(pair.a, pair.b));
    pair = pairs_.back();
    pairs_.pop_back();
    if (place < pairs_.size()) index_.move(key(pairs_[place].a, pairs_[place].b), static_cast<std::uint32_t>(place));
}

void TriggerFinder::remove(Body& body) { remove(body.finder_handle); }

void TriggerFinder::remove(Handle handle) {
    Record& record = records_[handle];
    if (record.leaf == nullptr) return;
    Tree& tree = trees_[record.tree];
    tree.tree.remove(record.leaf);
    if (record.trigger) --tree.triggers;
    record.leaf = nullptr;
    for (std::size_t i = 0; i < pairs_.size() && record.pairs > 0;) {
        const HandlePair& pair = pairs_[i];
        if (pair.a != handle && pair.b != handle) {
            ++i;
            continue;
        }
        remove_pair_at(i);
    }
}

const std::vector<TriggerFinder::Pair>& TriggerFinder::meeting_pairs() {
    meeting_.clear();
    for (std::size_t i = 0; i < pairs_.size();) {
        const Record& a = records_[pairs_[i].a];
        const Record& b = records_[pairs_[i].b];
        if (!Intersect(a.fat_aabb, b.fat_aabb)) {
            remove_pair_at(i);  // the last pair takes its place and is tested next
            continue;
        }
        if (Intersect(a.box, b.box)) meeting_.push_back({a.body, b.body});
        ++i;
    }
    return meeting_;
}

}  // namespace zw::detail
