/*
 * Turns a list of part descriptions into a template object with one child per part.
 * RagdollDefinition::humanoid fills such a list through the small part helpers, and
 * build_ragdoll_template walks it once, giving each part a body and a shape and, where it names a
 * known parent, a joint. Part positions and joint positions share the root's space until add_joint
 * converts the latter into the part's own. The single walk relies on parents being listed before
 * their children.
 */
#include "engine/physics/ragdoll_builder.h"

#include <map>

#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

// Leaves the joint position at its default, so a box part that has a parent needs it set
// afterwards, as humanoid does for chest and head.
RagdollPart box_part(std::string name, std::string parent, Vector3 position, Vector3 size, float mass) {
    RagdollPart part;
    part.name = std::move(name);
    part.parent = std::move(parent);
    part.position = position;
    part.size = size;
    part.mass = mass;
    return part;
}

RagdollPart limb(std::string name, std::string parent, Vector3 top, float length, float radius, float mass) {
    RagdollPart part;
    part.name = std::move(name);
    part.parent = std::move(parent);
    part.shape = RagdollPart::Shape::Capsule;
    part.position = top - Vector3::up() * (length / 2.0f);
    part.size = Vector3{2.0f * radius, length, 2.0f * radius};
    part.mass = mass;
    part.joint_position = top;
    return part;
}

// Elbows and knees bend one way only, about the body's side-to-side axis.
RagdollPart hinged(RagdollPart part, float low, float high) {
    part.joint = RagdollJoint::Kind::Hinge;
    part.joint_axis = Vector3::right();
    // add_joint reads x and y as the low and high angle of a hinge; z goes unused.
    part.limits = Vector3{low, high, 0.0f};
    return part;
}

RagdollPart coned(RagdollPart part, Vector3 limits) {
    part.limits = limits;
    return part;
}

void add_shape(GameObject& object, const RagdollPart& part) {
    if (part.shape == RagdollPart::Shape::Capsule) {
        // A limb's size holds the diameter in x, which is halved here into a radius. The last
        // argument is the y axis, along which limb() lays its parts.
        object.add_component<CapsuleCollider>(part.size.x / 2.0f, part.size.y, 1);
    } else {
        object.add_component<BoxCollider>(part.size);
    }
}

void add_joint(GameObject& object, const RagdollPart& part, Rigidbody& parent_body) {
    RagdollJoint& joint = object.add_component<RagdollJoint>();
    joint.connected_body = parent_body;
    joint.kind = part.joint;
    // Plain subtraction is enough to reach the part's own space because the builder places parts
    // without rotating or scaling them. For the upper arm this gives 1.40 - 1.25 = 0.15 above its
    // centre.
    joint.anchor = part.joint_position - part.position;
    joint.axis = part.joint_axis;
    if (part.joint == RagdollJoint::Kind::Hinge) {
        joint.hinge_low_degrees = part.limits.x;
        joint.hinge_high_degrees = part.limits.y;
    } else {
        joint.swing1_degrees = part.limits.x;
        joint.swing2_degrees = part.limits.y;
        joint.twist_degrees = part.limits.z;
    }
}

}  // namespace

RagdollDefinition RagdollDefinition::humanoid(float height) {
    // The proportions are written for a figure of 1.8 and scaled from there. Masses and angles are
    // not scaled: at height 0.9 the pelvis sits at 0.475 but still has mass 10, and the whole
    // figure still adds up to 55.
    const float s = height / 1.8f;
    auto at = [s](float x, float y) { return Vector3{x * s, y * s, 0.0f}; };
    RagdollDefinition ragdoll;
    RagdollPart pelvis = box_part("pelvis", "", at(0.0f, 0.95f), Vector3{0.30f, 0.20f, 0.20f} * s, 10.0f);
    RagdollPart chest = box_part("chest", "pelvis", at(0.0f, 1.25f), Vector3{0.34f, 0.40f, 0.20f} * s, 12.0f);
    // The seam between the boxes: the pelvis ends at 0.95 + 0.10 and the chest begins at 1.25 -
    // 0.20, both 1.05.
    chest.joint_position = at(0.0f, 1.05f);
    chest.limits = Vector3{20.0f, 20.0f, 15.0f};
    RagdollPart head = box_part("head", "chest", at(0.0f, 1.59f), Vector3{0.20f, 0.24f, 0.22f} * s, 4.0f);
    head.joint_position = at(0.0f, 1.46f);
    // The limbs appended below name these as parents, so they have to come first.
    ragdoll.parts = {pelvis, chest, head};
    for (const float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "_l" : "_r";
        const float arm_x = 0.23f * side;
        const float leg_x = 0.10f * side;
        ragdoll.parts.push_back(
            coned(limb("upper_arm" + name, "chest", at(arm_x, 1.40f), 0.30f * s, 0.05f * s, 2.0f), {70, 70, 30}));
        // The elbow's range runs mostly negative and the knee's mostly positive about the same
        // axis, so the two fold in opposite directions.
        ragdoll.parts.push_back(
            hinged(limb("lower_arm" + name, "upper_arm" + name, at(arm_x, 1.09f), 0.28f * s, 0.045f * s, 1.5f),
                   -130.0f, 5.0f));
        ragdoll.parts.push_back(
            coned(limb("upper_leg" + name, "pelvis", at(leg_x, 0.86f), 0.42f * s, 0.07f * s, 7.0f), {40, 40, 20}));
        // The knee at 0.44 is where the upper leg ends (0.86 - 0.42), and the shin's lower end
        // comes to 0.02 above the root's origin.
        ragdoll.parts.push_back(
            hinged(limb("lower_leg" + name, "upper_leg" + name, at(leg_x, 0.44f), 0.42f * s, 0.06f * s, 4.0f),
                   -5.0f, 130.0f));
    }
    return ragdoll;
}

GameObject& build_ragdoll_template(World& world, const std::string& name, const RagdollDefinition& definition) {
    GameObject& root = world.create_template(name);
    std::map<std::string, Rigidbody*, std::less<>> bodies;
    for (const RagdollPart& part : definition.parts) {
        GameObject& object = world.create_object(part.name, &root.transform());
        object.transform().set_local_position(part.position);
        object.set_layer(definition.layer);
        if (!definition.tag.empty()) object.set_tag(definition.tag);
        Rigidbody& body = object.add_component<Rigidbody>();
        body.mass = part.mass;
        body.sleep_speed = definition.sleep_speed;
        body.sleep_angular_speed = definition.sleep_angular_speed;
        add_shape(object, part);
        // Recorded before the parent is looked up and whether or not a joint follows, so that
        // later parts can hang from this one. If two parts share a name, later parts join to the
        // most recent.
        bodies[part.name] = &body;
        if (part.parent.empty()) continue;
        const auto parent = bodies.find(part.parent);
        if (parent == bodies.end()) {
            log::error("ragdoll '" + name + "': part '" + part.name + "' hangs from unknown part '" + part.parent +
                       "' (parents must come first); it is left unjoined");
            // The part keeps its body and shape; only the joint is left out.
            continue;
        }
        add_joint(object, part, *parent->second);
    }
    // Checked after the walk, since the pelvis may stand anywhere in the list. A missing one is
    // only logged, and the template is still returned.
    if (!bodies.contains(definition.pelvis)) {
        log::error("ragdoll '" + name + "': no part is named '" + definition.pelvis + "', the pelvis");
    }
    return root;
}

Rigidbody* ragdoll_part_body(GameObject& ragdoll, const std::string& part) {
    // The lookup goes by name on the object passed in, so a clone yields its own body and not the
    // template's.
    Transform* found = ragdoll.transform().find_child(part);
    return found != nullptr ? found->game_object().get_component<Rigidbody>() : nullptr;
}

}  // namespace zw
