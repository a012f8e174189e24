#pragma once
// Tilts the part of the character that holds the weapons by the vertical aim
// of its animation ("TestUP", degrees, positive up). Our characters have no
// skeleton to bend, so this stands in for the aiming pose, and the weapons'
// beams and shots follow the aim as they would follow the arms.
#include "engine/animation/animator_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class Animator;

class UpperBodyAim : public Cloneable<UpperBodyAim> {
public:
    Ref<Animator> source;

    void on_late_frame() override;
    void remap_clone_links(const CloneMap& map) override;

private:
    int hash_TestUP_ = animator_name_id("TestUP");
};

}  // namespace zw
