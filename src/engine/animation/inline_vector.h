#pragma once
// A list of plain values that keeps up to N of them inside its owner and
// only a longer one on the heap. An animator's parameters and layers are
// read every frame; held in their own heap blocks they were two more waits
// on memory per animator, with thousands of animators scattered over the
// heap.
#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace zw {

template <class T, std::size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>, "kept as raw copies in the owner");

public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool spilled() const { return size_ > N; }

    T* data() { return spilled() ? spilled_.data() : local_.data(); }
    const T* data() const { return spilled() ? spilled_.data() : local_.data(); }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

    void clear() {
        size_ = 0;
        spilled_.clear();
    }

    void push_back(const T& value) {
        if (size_ < N) {
            local_[size_++] = value;
            return;
        }
        if (size_ == N) spilled_.assign(local_.begin(), local_.end());
        spilled_.push_back(value);
        ++size_;
    }

private:
    std::size_t size_ = 0;
    std::array<T, N> local_{};
    std::vector<T> spilled_;
};

}  // namespace zw
