/*
 * Computes world placement lazily from local values and reports movement to watches in batches. A
 * setter stores the local value, takes a new stamp and logs the watched transforms on its path to
 * the root. Reading a world value compares the newest stamp on that path with the cached one and
 * recomputes only on a difference. The log is held by the world, and TouchLog::deliver() passes
 * its entries on to the watches.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/math/prefetch.h"
#include "engine/scene/world.h"

namespace zw {
namespace {
// Stamps only need to rise within one world, and a world lives on one
// thread, so a counter per thread keeps parallel rounds apart for free.
std::uint64_t next_stamp() {
    thread_local std::uint64_t counter = 1;
    // The first stamp handed out is 2, so it cannot equal the initial cached stamp of 0, and the
    // first read always computes.
    return ++counter;
}
}  // namespace

namespace {
// These are bits that add up in pending_touch_: a value of 3 means the transform and something
// below it were both touched.
constexpr std::uint8_t touched_itself = 1;
constexpr std::uint8_t touched_below = 2;
}  // namespace

TransformWatch::~TransformWatch() {
    // Without this the transform's list would keep a pointer to a dead watch.
    if (watched_ != nullptr) watched_->unwatch(*this);
}

// A moving horde logs thousands of transforms a frame, each with its
// watches elsewhere on the heap: the transforms are asked for a few entries
// ahead, and their first watches once the transforms have come.
void TouchLog::deliver() {
    // Watches never touch the scene, so nothing joins the log while it is told.
    spare_.swap(touched_);
    // At entry 0, transform 8 is requested along with the first watch of transform 4. The watch
    // comes later because finding its address means reading the transform itself.
    constexpr std::size_t ahead = 4;
    const std::size_t count = spare_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * ahead < count && spare_[i + 2 * ahead] != nullptr) {
            prefetch_bytes(spare_[i + 2 * ahead], sizeof(Transform));
        }
        if (i + ahead < count && spare_[i + ahead] != nullptr && spare_[i + ahead]->watches_ != nullptr) {
            __builtin_prefetch(spare_[i + ahead]->watches_);
        }
        Transform* transform = spare_[i];
        if (transform == nullptr) continue;
        const std::uint8_t what = transform->pending_touch_;
        // Zero means "not in the log", so the next touch after this enters the transform again.
        transform->pending_touch_ = 0;
        for (TransformWatch* watch = transform->watches_; watch != nullptr; watch = watch->next_) {
            watch->transform_touched((what & touched_itself) != 0, (what & touched_below) != 0);
        }
    }
    // Clearing keeps the storage, and the two vectors trade places at each delivery, so a steady
    // load stops allocating.
    spare_.clear();
}

Transform::Transform(GameObject& owner) : owner_(&owner), local_stamp_(next_stamp()) {}

// Shares the owner's token, so a reference to the transform empties when the object's lifetime
// ends.
const std::shared_ptr<char>& Transform::lifetime_token() const { return owner_->lifetime_token(); }

Transform::~Transform() {
    // A non-zero mark means the log still holds this pointer at log_slot_. It is nulled rather
    // than erased, since erasing would shift the slots other transforms remember.
    if (pending_touch_ != 0) owner_->world().touch_log().touched_[log_slot_] = nullptr;
    while (watches_ != nullptr) {
        // The watch is fully unlinked before it is told, so its destructor will not reach back
        // into this transform.
        TransformWatch* gone = watches_;
        watches_ = gone->next_;
        gone->watched_ = nullptr;
        gone->next_ = nullptr;
        gone->transform_gone();
    }
}

void Transform::watch(TransformWatch& watch) {
    // Linking a watch a second time could make its next pointer lead back to itself and the list
    // endless.
    if (watch.watched_ == this) return;
    if (watch.watched_ != nullptr) watch.watched_->unwatch(watch);
    watch.watched_ = this;
    watch.next_ = watches_;
    watches_ = &watch;
}

void Transform::unwatch(TransformWatch& watch) {
    if (watch.watched_ != this) return;
    // Walks the links rather than the watches, so removing the first one needs no special case.
    for (TransformWatch** link = &watches_; *link != nullptr; link = &(*link)->next_) {
        if (*link != &watch) continue;
        *link = watch.next_;
        break;
    }
    watch.watched_ = nullptr;
    watch.next_ = nullptr;
}

void Transform::tell_watches() {
    for (Transform* t = this; t != nullptr; t = t->parent_) {
        if (t->watches_ == nullptr) continue;
        // One log entry serves until delivery: if a child moves twice and then its watched parent
        // moves, the parent has one entry with both bits set.
        if (t->pending_touch_ == 0) t->enter_log();
        t->pending_touch_ |= t == this ? touched_itself : touched_below;
    }
}

void Transform::enter_log() {
    std::vector<Transform*>& touched = owner_->world().touch_log().touched_;
    log_slot_ = static_cast<std::uint32_t>(touched.size());
    touched.push_back(this);
}

void Transform::set_local_position(Vector3 position) {
    local_position_ = position;
    touch();
}

void Transform::set_local_rotation(Quaternion rotation) {
    local_rotation_ = rotation.normalized();
    touch();
}

void Transform::set_local_scale(Vector3 scale) {
    local_scale_ = scale;
    touch();
}

void Transform::touch() {
    local_stamp_ = next_stamp();
    tell_watches();
}

std::uint64_t Transform::world_stamp() const {
    // With stamps of 7 here, 12 on the parent and 9 on the root, the result is 12. The cost grows
    // with depth, not with the size of the subtree.
    std::uint64_t stamp = local_stamp_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) stamp = std::max(stamp, t->local_stamp_);
    return stamp;
}

std::uint64_t Transform::stamp_below(const Transform& ancestor) const {
    std::uint64_t stamp = 0;
    // The ancestor itself gives 0; one that is not on the path lets the walk run to the root.
    for (const Transform* t = this; t != nullptr && t != &ancestor; t = t->parent_) stamp = std::max(stamp, t->local_stamp_);
    return stamp;
}

void Transform::refresh() const {
    const std::uint64_t stamp = world_stamp();
    if (stamp == cached_stamp_) return;
    if (parent_ == nullptr) {
        world_position_ = local_position_;
        world_rotation_ = local_rotation_;
        world_scale_ = local_scale_;
    } else {
        // The parent's getters refresh it first, so stale ancestors are brought up to date from
        // the root down.
        const Quaternion parent_rotation = parent_->rotation();
        const Vector3 parent_scale = parent_->lossy_scale();
        // A parent at x = 10 with scale 2 and no rotation puts a local x of 1 at 10 + 2 * 1 = 12.
        world_position_ = parent_->position() + parent_rotation * Vector3::scale(parent_scale, local_position_);
        world_rotation_ = (parent_rotation * local_rotation_).normalized();
        world_scale_ = Vector3::scale(parent_scale, local_scale_);
    }
    cached_stamp_ = stamp;
}

Vector3 Transform::position() const {
    refresh();
    return world_position_;
}

Quaternion Transform::rotation() const {
    refresh();
    return world_rotation_;
}

Vector3 Transform::lossy_scale() const {
    refresh();
    return world_scale_;
}

void Transform::set_position(Vector3 position) {
    if (parent_ == nullptr) {
        set_local_position(position);
        return;
    }
    // The stored value is local, so the world position is first taken back through the parent's
    // placement.
    set_local_position(parent_->inverse_transform_point(position));
}

void Transform::set_rotation(Quaternion rotation) {
    if (parent_ == nullptr) {
        set_local_rotation(rotation);
        return;
    }
    set_local_rotation(Quaternion::inverse(parent_->rotation()) * rotation);
}

void Transform::set_position_and_rotation(Vector3 position, Quaternion rotation) {
    set_position(position);
    set_rotation(rotation);
}

Vector3 Transform::transform_point(Vector3 local_point) const {
    return position() + rotation() * Vector3::scale(lossy_scale(), local_point);
}

Vector3 Transform::inverse_transform_point(Vector3 world_point) const {
    // Undoes transform_point() in reverse order: position, then rotation, then scale.
    const Vector3 unrotated = Quaternion::inverse(rotation()) * (world_point - position());
    const Vector3 scale = lossy_scale();
    // An axis scaled to zero has no inverse and gives 0 instead of an infinity or NaN; 6 with
    // scale 2 gives 3.
    auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

void Transform::look_at(Vector3 world_target, Vector3 up) {
    const Vector3 direction = world_target - position();
    // Within about a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (direction.sqr_magnitude() < 1e-12f) return;
    set_rotation(Quaternion::look_rotation(direction, up));
}

void Transform::set_parent(Transform* parent, bool keep_world) {
    if (parent == parent_ || parent == this) return;
    // Hanging a transform below its own descendant would close a loop, and the walks to the root
    // would not end.
    if (parent != nullptr && parent->is_child_of(*this)) return;
    // Read while the old parent is still linked, since both values are derived from it.
    const Vector3 world_position = position();
    const Quaternion world_rotation = rotation();
    if (parent_ != nullptr) {
        tell_watches();  // those above it now lose what is below it
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    // The new stamp is what invalidates the cache. With own stamp 9, old parent 5 and new parent
    // 4, the maximum would stay 9 and the old world values would be reused.
    touch();
    // Position and rotation are restored but scale is not, so the world scale follows the new
    // parent.
    if (keep_world) set_position_and_rotation(world_position, world_rotation);
    // Comes last, so hooks set off by the new parent's active state see the final placement.
    owner_->refresh_active_in_hierarchy();
}

Transform* Transform::find_child(std::string_view name) const {
    // Looks at direct children only; among equal names the first in child order wins.
    for (Transform* child : children_) {
        if (child->game_object().name() == name) return child;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    return top;
}

bool Transform::is_child_of(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace zw
