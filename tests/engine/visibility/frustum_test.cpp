/*
 * Checks a view frustum against boxes, single points and plane distances worked out by hand.
 * Nearly all of it uses one square view whose side planes satisfy |x| = z and |y| = z, so expected
 * answers can be read off the coordinates. Further tests change the aspect, the rotation and the
 * position of the eye, to show that each reaches the planes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/math_expect.h"
#include "engine/visibility/frustum.h"

namespace zw {
namespace {

// A right-angled view (90 degrees both ways at aspect 1) from the origin
// along +Z: a point is inside exactly when |x| <= z, |y| <= z and 1 <= z <= 100.
Frustum square_view(Quaternion rotation = Quaternion::identity()) {
    return Frustum::perspective(Vector3::zero(), rotation, 90.0f, 1.0f, 1.0f, 100.0f);
}

// The name also becomes part of the test's name, so it must be unique within the table and hold
// only letters, digits and underscores.
struct BoxCase {
    std::string name;
    Bounds box;
    bool intersects;
};

class FrustumBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FrustumBoxes, IntersectsAsComputedByHand) {
    EXPECT_EQ(square_view().intersects(GetParam().box), GetParam().intersects);
}

// Boxes are given as centre and half-sizes. "BeyondFar" starts at z = 103 - 2 = 101, past the far
// plane at 100, while "StraddlingFarPlane" starts at 99 and so still counts. "NearerThanNear" ends
// at 0.4 + 0.2 = 0.6, short of the near plane at 1.
INSTANTIATE_TEST_SUITE_P(
    HandComputed, FrustumBoxes,
    ::testing::Values(BoxCase{"InFront", {{0, 0, 10}, {1, 1, 1}}, true},
                      BoxCase{"Behind", {{0, 0, -5}, {1, 1, 1}}, false},
                      BoxCase{"BesideRight", {{20, 0, 10}, {1, 1, 1}}, false},
                      BoxCase{"BesideLeft", {{-20, 0, 10}, {1, 1, 1}}, false},
                      BoxCase{"Above", {{0, 20, 10}, {1, 1, 1}}, false},
                      BoxCase{"Below", {{0, -20, 10}, {1, 1, 1}}, false},
                      BoxCase{"BeyondFar", {{0, 0, 103}, {2, 2, 2}}, false},
                      BoxCase{"NearerThanNear", {{0, 0, 0.4f}, {0.2f, 0.2f, 0.2f}}, false},
                      // Centre outside the right plane by 0.71 m, box reaching 2.12 m across it.
                      BoxCase{"StraddlingRightPlane", {{11, 0, 10}, {1.5f, 1.5f, 1.5f}}, true},
                      // Centre 0.71 m outside, box reaching only 0.35 m back.
                      BoxCase{"JustOutsideRightPlane", {{11, 0, 10}, {0.25f, 0.25f, 0.25f}}, false},
                      BoxCase{"StraddlingFarPlane", {{0, 0, 101}, {2, 2, 2}}, true},
                      BoxCase{"AroundTheEye", {{0, 0, 0}, {5, 5, 5}}, true}),
    [](const ::testing::TestParamInfo<BoxCase>& param_info) { return param_info.param.name; });

TEST(FrustumPlanes, SignedDistancesInMetres) {
    const Frustum view = square_view();
    const Vector3 point{3, 0, 10};
    // Plane normals point into the view, so a point inside has a positive distance to each plane:
    // 10 - 1 = 9 from near, 100 - 10 = 90 from far.
    EXPECT_NEAR(view.plane(Frustum::Near).signed_distance(point), 9.0f, 1e-4f);
    EXPECT_NEAR(view.plane(Frustum::Far).signed_distance(point), 90.0f, 1e-4f);
    // Right plane, normal (-1, 0, 1) / sqrt 2: (10 - 3) / sqrt 2.
    EXPECT_NEAR(view.plane(Frustum::Right).signed_distance(point), 7.0f / std::sqrt(2.0f), 1e-4f);
    // The left plane mirrors the right one, so x is added: (10 + 3) / sqrt 2.
    EXPECT_NEAR(view.plane(Frustum::Left).signed_distance(point), 13.0f / std::sqrt(2.0f), 1e-4f);
}

TEST(FrustumPoints, EdgesOfTheSquareView) {
    const Frustum view = square_view();
    EXPECT_TRUE(view.contains({0, 0, 10}));
    // Points are kept 0.1 off the limits, since rounding could decide a point lying exactly on a
    // plane.
    EXPECT_TRUE(view.contains({9.9f, 9.9f, 10}));
    EXPECT_FALSE(view.contains({10.1f, 0, 10}));
    EXPECT_FALSE(view.contains({0, -10.1f, 10}));
    EXPECT_FALSE(view.contains({0, 0, 0.9f}));
    EXPECT_TRUE(view.contains({0, 0, 1.1f}));
    EXPECT_TRUE(view.contains({0, 0, 99.9f}));
    EXPECT_FALSE(view.contains({0, 0, 100.1f}));
}

TEST(FrustumPoints, AspectWidensOnlyTheHorizontal) {
    // Aspect 2 at 90 degrees vertical: |x| <= 2z, |y| <= z.
    const Frustum wide = Frustum::perspective(Vector3::zero(), Quaternion::identity(), 90.0f, 2.0f, 1.0f, 100.0f);
    // At z = 10 the limit in x is now 20, which lies between 19 and 21. In y it is still 10, so 11
    // is out.
    EXPECT_TRUE(wide.contains({19, 0, 10}));
    EXPECT_FALSE(wide.contains({21, 0, 10}));
    EXPECT_FALSE(wide.contains({0, 11, 10}));
}

TEST(FrustumPoints, FollowsTheEyesTurnAndPlace) {
    const Frustum turned = square_view(Quaternion::euler(0, 90, 0));  // now looking along +X
    EXPECT_TRUE(turned.contains({10, 0, 0}));
    // Straight ahead before the turn, this point is now directly to the eye's side, at depth 0.
    EXPECT_FALSE(turned.contains({0, 0, 10}));

    const Frustum moved =
        Frustum::perspective(Vector3{0, 0, 50}, Quaternion::identity(), 90.0f, 1.0f, 1.0f, 100.0f);
    // Seen from z = 50 this point is 40 behind the eye, while z = 60 is 10 in front of it.
    EXPECT_FALSE(moved.contains({0, 0, 10}));
    EXPECT_TRUE(moved.contains({0, 0, 60}));
}

}  // namespace
}  // namespace zw
