#pragma once
// The sound object a rocket's explosion leaves behind: it removes itself
// once its sound has played out.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace zw {

class AudioSource;

class RocketSoundPlay : public Cloneable<RocketSoundPlay> {
public:
    Ref<AudioSource> a_s;

    void on_frame() override;
    void remap_clone_links(const CloneMap& map) override;
};

}  // namespace zw
