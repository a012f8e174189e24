#pragma once
// Conversions between our math types and Bullet's. Both use the same
// rotation formulas, so values carry over unchanged.
#include <btBulletDynamicsCommon.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace zw::detail {

inline btVector3 to_bullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform to_bullet(Vector3 position, Quaternion rotation) {
    return btTransform(to_bullet(rotation), to_bullet(position));
}
inline Vector3 from_bullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion from_bullet(const btQuaternion& q) { return Quaternion{q.x(), q.y(), q.z(), q.w()}.normalized(); }

}  // namespace zw::detail
