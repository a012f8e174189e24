#pragma once
// The settled game and its bare replay take turns: a block of game frames,
// then as many bare frames, and again. Load from other programs on a shared
// machine comes in bursts of seconds; a burst that covers one block covers
// the next one too, so each pair is compared under the same conditions, and
// the median over the pairs leaves out the few a burst began or ended in.
// Each turn's first frame runs untimed: the other side has just had the caches.
#include <vector>

namespace zw::bench {

// Lengths of the blocks `frames` are cut into: `block_frames` each, the
// last one shorter when they do not divide evenly. Empty for no frames.
std::vector<int> block_lengths(int frames, int block_frames);

// Of `total` queries over `frames` frames, how many frame `index` makes:
// spread as evenly as whole numbers allow, summing to `total` exactly.
int share_of_frame(int total, int frames, int index);

// One pair's per-frame samples, in seconds (or any one unit).
struct BlockPair {
    std::vector<double> game;
    std::vector<double> bare;
};

struct PairedRatio {
    int pairs = 0;         // pairs with samples on both sides
    double median = 0.0;   // of the pairs' ratios: what the target reads
    double lowest = 0.0;
    double highest = 0.0;
};

// Each pair's ratio is its game block's median frame over its bare block's
// median frame; a pair lacking either side (every game frame slowed by a
// panel, say) is left out. All zero with no pair left.
PairedRatio paired_ratio(const std::vector<BlockPair>& pairs);

}  // namespace zw::bench
