#include "engine/physics/pair_index.h"

#include <bit>

namespace zw::detail {

// Fibonacci hashing of both ends: addresses differ mostly in their middle
// bits, which the multiplication spreads into the top ones that are kept.
std::size_t PairIndex::home(const Key& key) const {
    const std::uint64_t mixed = key.low * 0x9E3779B97F4A7C15ull ^ key.high * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15ull) >> shift_);
}

std::size_t PairIndex::locate(const Key& key) const {
    const std::size_t mask = entries_.size() - 1;
    std::size_t at = home(key);
    while (entries_[at].place != absent && !(entries_[at].key == key)) at = (at + 1) & mask;
    return at;
}

std::uint32_t PairIndex::find(const Key& key) const {
    if (entries_.empty()) return absent;
    return entries_[locate(key)].place;
}

bool PairIndex::insert(const Key& key, std::uint32_t place) {
    if (2 * (size_ + 1) > entries_.size()) grow();
    Entry& entry = entries_[locate(key)];
    if (entry.place != absent) return false;
    entry = {key, place};
    ++size_;
    return true;
}

void PairIndex::move(const Key& key, std::uint32_t place) { entries_[locate(key)].place = place; }

// The entries after the freed one, up to the next free entry, each move
// back into the gap unless that would put it before its home: then every
// key is still found by probing on from its home.
void PairIndex::erase(const Key& key) {
    if (entries_.empty()) return;
    const std::size_t mask = entries_.size() - 1;
    std::size_t gap = locate(key);
    if (entries_[gap].place == absent) return;
    for (std::size_t next = (gap + 1) & mask; entries_[next].place != absent; next = (next + 1) & mask) {
        const std::size_t from_home = (next - home(entries_[next].key)) & mask;
        if (from_home >= ((next - gap) & mask)) {
            entries_[gap] = entries_[next];
            gap = next;
        }
    }
    entries_[gap] = Entry{};
    --size_;
}

void PairIndex::grow() {
    std::vector<Entry> old = std::move(entries_);
    const std::size_t length = old.empty() ? 64 : 2 * old.size();
    entries_.assign(length, Entry{});
    shift_ = 64 - std::countr_zero(length);
    for (const Entry& entry : old) {
        if (entry.place != absent) entries_[locate(entry.key)] = entry;
    }
}

}  // namespace zw::detail
