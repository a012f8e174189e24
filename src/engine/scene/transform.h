#pragma once
// Position, rotation and scale in a parent hierarchy. Every change takes a
// fresh stamp from one rising counter; a transform's world stamp is the
// newest stamp on its path to the root. World values are cached against that
// stamp, so a change never has to walk down the subtree, and followers (hit
// boxes, agents) compare stamps to skip objects that did not move.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace zw {

class GameObject;
class Transform;

// Told when the transform it watches, or any transform below it, may have
// moved (a local change or a new parent), and when that transform goes. A
// follower of thousands of transforms watches them instead of reading every
// one of them to find the few that moved. Touches wait in the world's log
// until the follower has it delivered, so a setter never visits a watch;
// a watch may only note the news, never touch the scene.
class TransformWatch {
public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    virtual ~TransformWatch();

    // What was touched since the last delivery: the watched transform
    // itself, something below it, or both.
    virtual void transform_touched(bool itself, bool below) = 0;
    virtual void transform_gone() = 0;
    Transform* watched() const { return watched_; }

private:
    friend class Transform;
    friend class TouchLog;
    Transform* watched_ = nullptr;
    TransformWatch* next_ = nullptr;  // the next watch on the same transform
};

// The watched transforms touched since their watches were last told. The
// world keeps one; a follower delivers it before it reads what it follows.
class TouchLog {
public:
    TouchLog() = default;
    TouchLog(const TouchLog&) = delete;
    TouchLog& operator=(const TouchLog&) = delete;

    void deliver();

private:
    friend class Transform;
    std::vector<Transform*> touched_;  // a transform gone before delivery leaves a null
    std::vector<Transform*> spare_;
};

class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& game_object() const { return *owner_; }
    const std::shared_ptr<char>& lifetime_token() const;

    Vector3 local_position() const { return local_position_; }
    Quaternion local_rotation() const { return local_rotation_; }
    Vector3 local_scale() const { return local_scale_; }
    void set_local_position(Vector3 position);
    void set_local_rotation(Quaternion rotation);
    void set_local_scale(Vector3 scale);
    void set_local_euler_angles(Vector3 degrees) { set_local_rotation(Quaternion::euler(degrees)); }
    Vector3 local_euler_angles() const { return local_rotation_.euler_angles(); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossy_scale() const;
    void set_position(Vector3 position);
    void set_rotation(Quaternion rotation);
    void set_position_and_rotation(Vector3 position, Quaternion rotation);
    Vector3 euler_angles() const { return rotation().euler_angles(); }
    void set_euler_angles(Vector3 degrees) { set_rotation(Quaternion::euler(degrees)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 transform_point(Vector3 local_point) const;
    Vector3 inverse_transform_point(Vector3 world_point) const;
    Vector3 transform_direction(Vector3 local_direction) const { return rotation() * local_direction; }
    void translate(Vector3 world_offset) { set_position(position() + world_offset); }
    void look_at(Vector3 world_target, Vector3 up = Vector3::up());

    Transform* parent() const { return parent_; }
    // Keeps the world placement unless keep_world is false.
    void set_parent(Transform* parent, bool keep_world = true);
    const std::vector<Transform*>& children() const { return children_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    Transform* find_child(std::string_view name) const;
    Transform* root();
    bool is_child_of(const Transform& ancestor) const;

    // Rises whenever this transform's world placement may have changed.
    std::uint64_t world_stamp() const;
    // Rises whenever its placement relative to `ancestor` may have changed:
    // the stamps on the path up to, not including, the ancestor. A collider
    // under a moving zombie reads the same while only the zombie moves.
    std::uint64_t stamp_below(const Transform& ancestor) const;

    // A watch watches one transform at a time; watching another moves it.
    void watch(TransformWatch& watch);
    void unwatch(TransformWatch& watch);

private:
    friend class TouchLog;
    void touch();
    // Every watch on this transform and on those above it will hear of the change.
    void tell_watches();
    void enter_log();
    void refresh() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformWatch* watches_ = nullptr;
    std::uint8_t pending_touch_ = 0;  // what its watches will hear at the next delivery
    std::uint32_t log_slot_ = 0;
    Vector3 local_position_;
    Quaternion local_rotation_;
    Vector3 local_scale_ = Vector3::one();

    std::uint64_t local_stamp_;
    mutable std::uint64_t cached_stamp_ = 0;
    mutable Vector3 world_position_;
    mutable Quaternion world_rotation_;
    mutable Vector3 world_scale_ = Vector3::one();
};

}  // namespace zw
