#pragma once
// Builds ragdoll templates: a root object whose children are the body parts,
// each a box or capsule with its own Rigidbody, joined to its parent part by
// a RagdollJoint. Clone the template where a body falls; the named pelvis
// part is the one that takes the pushes.
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/ragdoll_joint.h"

namespace zw {

class GameObject;
class Rigidbody;
class World;

struct RagdollPart {
    enum class Shape { Box, Capsule };

    std::string name;
    std::string parent;        // the part it hangs from; empty for the pelvis
    Shape shape = Shape::Box;
    Vector3 position;          // centre, in the ragdoll root's space
    Vector3 size{0.2f, 0.2f, 0.2f};  // box: full size; capsule: x is the diameter, y the height (along y)
    float mass = 1.0f;
    RagdollJoint::Kind joint = RagdollJoint::Kind::ConeTwist;
    Vector3 joint_position;    // where it meets its parent, in the root's space
    Vector3 joint_axis = Vector3::up();
    // Cone: swing1, swing2, twist; hinge: low, high (x and y). Degrees.
    Vector3 limits{30.0f, 30.0f, 20.0f};
};

struct RagdollDefinition {
    std::string pelvis = "pelvis";
    std::vector<RagdollPart> parts;  // parents before their children
    int layer = 0;
    std::string tag;                 // given to every part, e.g. "RagDoll"
    // Given to every part's body. Limbs lying on the ground keep trembling
    // in their joints' limits, above a lone body's speeds of rest (0.8 m/s,
    // 1 rad/s), so a fallen figure would hardly ever come to rest.
    float sleep_speed = 1.6f;
    float sleep_angular_speed = 2.5f;

    // Eleven parts (pelvis, chest, head, upper and lower arms and legs) for a
    // figure `height` tall standing on the root's origin.
    static RagdollDefinition humanoid(float height = 1.8f);
};

// The template: a root named `name` with one child object per part. Returns
// the root; a part whose parent is unknown is reported and left unjoined.
GameObject& build_ragdoll_template(World& world, const std::string& name, const RagdollDefinition& definition);

// The Rigidbody of the named part of a ragdoll (or its clone), or null.
Rigidbody* ragdoll_part_body(GameObject& ragdoll, const std::string& part);

}  // namespace zw
