#pragma once
// Every object sits on one of 32 layers (GameObject::layer()); queries and
// collisions choose the layers they care about with a bit mask.
#include <cstdint>

namespace zw {

using LayerMask = std::uint32_t;

inline constexpr int layer_count = 32;

constexpr LayerMask layer_bit(int layer) {
    return layer >= 0 && layer < layer_count ? LayerMask{1} << layer : LayerMask{0};
}

inline constexpr LayerMask all_layers = 0xFFFFFFFF;
// Objects on this layer are skipped by rays cast with the default mask.
inline constexpr int ignore_raycast_layer = 2;
inline constexpr LayerMask default_raycast_mask = all_layers & ~layer_bit(ignore_raycast_layer);

}  // namespace zw
