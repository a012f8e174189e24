#pragma once
// The tie between a live component and the physics system's own records.
// Components are copied when a template is cloned; a copy must not inherit
// its original's Bullet objects, so copying a link gives an empty one and the
// clone makes its own when it is switched on.
namespace zw {

class PhysicsSystem;

namespace detail {
struct Body;
struct JointRecord;
}  // namespace detail

template <class Record>
struct PhysicsLink {
    PhysicsSystem* system = nullptr;
    Record* record = nullptr;

    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }

    bool linked() const { return system != nullptr; }
    void clear() {
        system = nullptr;
        record = nullptr;
    }
};

}  // namespace zw
