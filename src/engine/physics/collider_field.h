#pragma once
// A collider's shape field (trigger flag, centre, size): read and assigned
// like the plain value it holds, but every assignment is counted. A physics
// step compares the colliders' fields with the shapes it built only after
// some field was assigned since the last step, rather than reading thousands
// of colliders that never change.
#include <cstdint>

namespace zw {

namespace detail {
// Per thread, as a world lives on one thread (the transforms' stamps do the same).
inline thread_local std::uint64_t collider_field_assignments = 0;
}  // namespace detail

// Rises with every assignment to any collider's field made on this thread.
inline std::uint64_t collider_field_assignments() { return detail::collider_field_assignments; }

template <class T>
class ColliderField {
public:
    ColliderField() = default;
    ColliderField(const T& value) : value_(value) {}  // NOLINT: stands in for a plain field
    // A copied collider is a new one, built from its fields when it switches on.
    ColliderField(const ColliderField&) = default;
    ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
    ColliderField& operator=(const T& value) {
        value_ = value;
        ++detail::collider_field_assignments;
        return *this;
    }

    operator const T&() const { return value_; }  // NOLINT: read like the plain value
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace zw
