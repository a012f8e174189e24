/*
 * Cuts a run into blocks, spreads queries over its frames and reduces paired blocks to one ratio.
 */
#include "app/bench/paired_blocks.h"

#include <algorithm>

#include "app/bench/frame_stats.h"

namespace zw::bench {

std::vector<int> block_lengths(int frames, int block_frames) {
    std::vector<int> lengths;
    if (frames <= 0) return lengths;
    // A block of zero or less would keep the loop from ending. Ten frames in blocks of 4 give 4,
    // 4, 2.
    const int block = std::max(block_frames, 1);
    for (int done = 0; done < frames; done += block) lengths.push_back(std::min(block, frames - done));
    return lengths;
}

int share_of_frame(int total, int frames, int index) {
    if (frames <= 0 || total <= 0) return 0;
    const long long whole = total;
    // The difference of two rounded-down running totals, so the shares add up: 10 over 4 frames
    // gives 2, 3, 2, 3.
    return static_cast<int>((index + 1) * whole / frames - index * whole / frames);
}

PairedRatio paired_ratio(const std::vector<BlockPair>& pairs) {
    std::vector<double> ratios;
    for (const BlockPair& pair : pairs) {
        if (pair.game.empty() || pair.bare.empty()) continue;
        const double bare = median(pair.bare);
        // A zero median cannot be divided by.
        if (bare <= 0.0) continue;
        ratios.push_back(median(pair.game) / bare);
    }
    PairedRatio ratio;
    if (ratios.empty()) return ratio;
    ratio.pairs = static_cast<int>(ratios.size());
    ratio.median = median(ratios);
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    ratio.lowest = *lowest;
    ratio.highest = *highest;
    return ratio;
}

}  // namespace zw::bench
