#pragma once
// Readable failures for the math types; gtest would otherwise dump their bytes.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/quaternion.h"

namespace zw {

inline void PrintTo(Vector3 v, std::ostream* os) { *os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }

inline void PrintTo(Quaternion q, std::ostream* os) {
    *os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

inline ::testing::AssertionResult vectors_near(Vector3 got, Vector3 want, float eps = 1e-4f) {
    if (approx_equal(got, want, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(got) << ", want "
                                         << ::testing::PrintToString(want);
}

// Compared by the turn between them, so q and -q agree and the tolerance reads
// in degrees.
inline ::testing::AssertionResult rotations_near(Quaternion got, Quaternion want, float max_degrees = 1e-2f) {
    const float apart = Quaternion::angle(got, want);
    if (apart <= max_degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(got) << ", want "
                                         << ::testing::PrintToString(want) << ", " << apart << " degrees apart";
}

}  // namespace zw
