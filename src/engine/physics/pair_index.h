#pragma once
// Where each of the trigger finder's kept pairs sits in its list, by the
// pair's two ends. Every body re-inserted looks up each pair its lookup
// finds, hundreds a step in a packed horde, and in a node-based hash map
// each of those walked a chain of nodes scattered over the heap: here the
// entries lie in one array, probed in line, so a lookup usually reads one
// or two cache lines.
#include <cstdint>
#include <vector>

namespace zw::detail {

class PairIndex {
public:
    // A pair's ends, the lower first: two bodies' addresses, say.
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;

        bool operator==(const Key&) const = default;
    };
    static constexpr std::uint32_t absent = 0xFFFFFFFF;

    static Key key(std::uint64_t a, std::uint64_t b) { return a < b ? Key{a, b} : Key{b, a}; }

    // The place kept for the key, or absent.
    std::uint32_t find(const Key& key) const;
    // Keeps the place for the key; false, changing nothing, when the key is there already.
    bool insert(const Key& key, std::uint32_t place);
    // The key, which is there, gets a new place.
    void move(const Key& key, std::uint32_t place);
    void erase(const Key& key);
    std::size_t size() const { return size_; }

private:
    struct Entry {
        Key key;
        std::uint32_t place = absent;  // absent: the entry is free
    };

    std::size_t home(const Key& key) const;
    // The key's entry, or the free one where it would go.
    std::size_t locate(const Key& key) const;
    void grow();

    std::vector<Entry> entries_;  // a power of two long, never more than half full
    std::size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace zw::detail
