/*
 * Checks certain_touches, which either answers which shapes of two collision objects touch or
 * declines by returning false, against Bullet's own contactPairTest. Seeded random placements feed
 * both, and wherever an answer is given the two sets of shape pairs must be equal. A separate
 * count of answers keeps a function that always declines from passing. The remaining tests pin
 * single placements: those that must be declined, a sure hit, a sure miss, and a compound whose
 * touched child must be named.
 */
#include "engine/physics/trigger_touch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zw::detail {
namespace {

using Touches = std::vector<ShapeTouch>;

// Bullet may report several contact points for one pair of shapes, and neither side promises an
// order, so both lists are brought to one form before comparing. The sort has to come first
// because std::unique removes only neighbouring equals.
Touches sorted_unique(Touches touches) {
    std::sort(touches.begin(), touches.end());
    touches.erase(std::unique(touches.begin(), touches.end()), touches.end());
    return touches;
}

// The shapes the game's triggers meet: a zombie's hit boxes as one
// compound, its reach box, the player's attack sphere and bullet capsule.
class TriggerTouch : public ::testing::Test {
protected:
    // A compound keeps pointers to its child shapes and does not own them, so the shapes are
    // fixture members that live as long as it does. The same wall is added twice, the second time
    // a quarter turn round, to form a corner; touches on either copy name the same shape and merge
    // in sorted_unique.
    TriggerTouch() {
        hit_boxes.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.5f, 0)), &head);
        hit_boxes.addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(0, 0.9f, 0)), &chest);
        hit_boxes.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.1f, 0.3f, 0)), &legs);
        walls.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 1.0f)), &wall);
        walls.addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), 1.5708f), btVector3(1.5f, 0, 0)), &wall);
        loose_boxes.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.5f, 0)), &head);
        loose_boxes.addChildShape(btTransform(btQuaternion(btVector3(1, 0, 0), 0.7f), btVector3(0, 0.5f, 0.2f)), &chest);
    }

    // The reference answer. contactPairTest runs on the two objects directly, so they never need
    // adding to the world.
    Touches bullet_says(btCollisionObject& a, btCollisionObject& b) {
        Touches found;
        TouchGatherer gatherer(a, found);
        world.contactPairTest(&a, &b, gatherer);
        return sorted_unique(found);
    }

    // Draws a turn about a random axis and a position within reach on each coordinate. The 0.01
    // added to y keeps three zero draws from giving an axis of no length, which could not be
    // normalized.
    btTransform random_place(std::mt19937& random, float reach) {
        std::uniform_real_distribution<float> along(-reach, reach);
        std::uniform_real_distribution<float> angle(-3.1f, 3.1f);
        const btVector3 axis(along(random), along(random) + 0.01f, along(random));
        return btTransform(btQuaternion(axis.normalized(), angle(random)),
                           btVector3(along(random), along(random), along(random)));
    }

    // Over many seeded placements, every answer given is Bullet's; returns
    // how many placements it gave an answer for.
    int compare(btCollisionShape& first, btCollisionShape& second, float reach) {
        // The fixed seed makes each call draw afresh from the same sequence, so the placement
        // number in a failure can be found again on the next run.
        std::mt19937 random(17);
        btCollisionObject a;
        btCollisionObject b;
        a.setCollisionShape(&first);
        b.setCollisionShape(&second);
        int answered = 0;
        for (int i = 0; i < placements; ++i) {
            // The first object stays within 0.2 of the origin on each axis while the second ranges
            // over reach, so reach sets the mix of overlaps and misses.
            a.setWorldTransform(random_place(random, 0.2f));
            b.setWorldTransform(random_place(random, reach));
            Touches found;
            // A declined placement is no failure; it only stays out of the count. Both transforms
            // are already drawn, so declining does not shift later placements.
            if (!certain_touches(a, b, found)) continue;
            ++answered;
            if (sorted_unique(found) != bullet_says(a, b)) {
                ADD_FAILURE() << "placement " << i << " answered otherwise than Bullet";
                return answered;
            }
        }
        return answered;
    }

    static constexpr int placements = 4000;

    // The order matters: the dispatcher takes the configuration's address and the world takes all
    // three, so each must be built before its users and destroyed after them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btSphereShape attack{1.6f};
    btSphereShape small_ball{0.3f};
    // Bullet's capsule height is the distance between the centres of its end caps, so this one is
    // 1.2 + 2 * 0.35 = 1.9 long in all.
    btCapsuleShape bullet_hit_box{0.35f, 1.2f};
    btCapsuleShapeX lying_capsule{0.2f, 0.8f};
    // Box shapes take half extents: this one is 0.6 by 1.8 by 0.6.
    btBoxShape reach_box{btVector3(0.3f, 0.9f, 0.3f)};
    btBoxShape head{btVector3(0.15f, 0.15f, 0.15f)};
    btBoxShape chest{btVector3(0.25f, 0.3f, 0.15f)};
    btBoxShape legs{btVector3(0.2f, 0.3f, 0.12f)};
    btBoxShape wall{btVector3(2.0f, 1.5f, 0.2f)};
    btBoxShape gun{btVector3(0.1f, 0.1f, 0.3f)};
    // The flag chooses whether the compound keeps a bounding-volume tree over its children;
    // loose_boxes goes without one so that both kinds are compared.
    btCompoundShape hit_boxes{true};
    btCompoundShape walls{true};
    btCompoundShape loose_boxes{false};
};

TEST_F(TriggerTouch, EveryAnswerGivenIsBulletsForEachPairOfShapesAndEitherOrder) {
    struct Case {
        const char* what;
        btCollisionShape* first;
        btCollisionShape* second;
        float reach;
    };
    const Case cases[] = {
        {"attack sphere, hit boxes", &attack, &hit_boxes, 3.0f},
        {"hit boxes, attack sphere", &hit_boxes, &attack, 3.0f},
        {"attack sphere, reach box", &attack, &reach_box, 2.8f},
        {"reach box, attack sphere", &reach_box, &attack, 2.8f},
        {"small ball, hit boxes", &small_ball, &hit_boxes, 1.5f},
        {"capsule, hit boxes", &bullet_hit_box, &hit_boxes, 2.0f},
        {"hit boxes, capsule", &hit_boxes, &bullet_hit_box, 2.0f},
        {"capsule, reach box", &bullet_hit_box, &reach_box, 1.8f},
        {"lying capsule, compound without a tree", &lying_capsule, &loose_boxes, 1.8f},
        {"attack sphere, compound without a tree", &attack, &loose_boxes, 3.0f},
        {"reach box, walls", &reach_box, &walls, 2.5f},
        {"walls, reach box", &walls, &reach_box, 2.5f},
        {"reach box, wall", &reach_box, &wall, 2.2f},
        {"gun, reach box", &gun, &reach_box, 1.0f},
        {"gun, hit boxes", &gun, &hit_boxes, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With 4000 placements more than 400 must be answered, so declining nearly everything
        // fails even though no answer was wrong.
        const int answered = compare(*c.first, *c.second, c.reach);
        // Deep overlaps and clear misses are common at these distances.
        EXPECT_GT(answered, placements / 10);
    }
}

TEST_F(TriggerTouch, LeavesToBulletWhatItCannotBeSureOf) {
    btCollisionObject a;
    btCollisionObject b;
    a.setCollisionShape(&attack);
    b.setCollisionShape(&reach_box);
    a.setWorldTransform(btTransform::getIdentity());
    Touches found;
    // The box's face 1 mm inside the sphere: too shallow to be sure.
    b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(1.6f + 0.3f - 0.001f, 0, 0)));
    EXPECT_FALSE(certain_touches(a, b, found));
    // Sphere against sphere: never answered here.
    b.setCollisionShape(&small_ball);
    // The centres coincide, as deep an overlap as there can be, so it is the kind of shapes and
    // not the depth that makes it decline.
    b.setWorldTransform(btTransform::getIdentity());
    EXPECT_FALSE(certain_touches(a, b, found));
    // Boxes a few centimetres apart, within Bullet's reach for contacts.
    a.setCollisionShape(&reach_box);
    b.setCollisionShape(&head);
    b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.3f + 0.15f + 0.03f, 0, 0)));
    EXPECT_FALSE(certain_touches(a, b, found));
}

TEST_F(TriggerTouch, BoxesWellInsideEachOtherTouchAndBoxesFarApartDoNot) {
    btCollisionObject a;
    btCollisionObject b;
    a.setCollisionShape(&reach_box);
    b.setCollisionShape(&wall);
    a.setWorldTransform(btTransform::getIdentity());
    Touches found;
    b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0.3f + 0.2f - 0.1f)));  // 10 cm in
    ASSERT_TRUE(certain_touches(a, b, found));
    EXPECT_EQ(found, (Touches{{&reach_box, &wall}}));
    // The first answer's pair is still in the list and would make the empty check below fail.
    found.clear();
    // The turn brings the wall somewhat closer. Along its own normal the centres are 1.2 * cos
    // 0.3, about 1.15, apart; taking off 0.2 for the wall and about 0.38 for the box leaves some
    // 0.57, still a clear miss.
    b.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(0, 0, 1.2f)));  // 70 cm off
    // True means that the question was answered, not that something touches; a sure miss is true
    // with an empty list.
    ASSERT_TRUE(certain_touches(a, b, found));
    EXPECT_TRUE(found.empty());
}

TEST_F(TriggerTouch, NamesTheChildOfACompoundItTouchesAndSkipsTheOthers) {
    btCollisionObject ball;
    btCollisionObject zombie;
    ball.setCollisionShape(&small_ball);
    zombie.setCollisionShape(&hit_boxes);
    zombie.setWorldTransform(btTransform::getIdentity());
    // In the head, and clear of the chest's box below.
    ball.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.65f, 0)));
    Touches found;
    // The ball reaches down to 1.65 - 0.3 = 1.35, and the chest ends at 0.9 + 0.3 = 1.2. The
    // compound goes in first, so its child comes first in the pair, and the child is named rather
    // than the compound.
    ASSERT_TRUE(certain_touches(zombie, ball, found));
    EXPECT_EQ(found, (Touches{{&head, &small_ball}}));
}

}  // namespace
}  // namespace zw::detail
