#pragma once
// The components a system steps every frame, signed in while they are active
// and enabled. What a step calls may sign components in or out on the way;
// the walk still visits exactly those present when it began, in order. It
// copies the entries still ahead only when such a change comes, not every
// frame: copying a handle costs two atomic counts.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/scene/ref.h"

namespace zw {

template <class T>
class SignedInList {
public:
    const std::vector<Ref<T>>& entries() const { return entries_; }

    void add(T& item) {
        keep_rest_of_walk();
        entries_.emplace_back(item);
    }
    // Drops the destroyed entries too.
    void remove(const T& item) {
        keep_rest_of_walk();
        std::erase_if(entries_, [&](const Ref<T>& entry) { return !entry || entry.get() == &item; });
    }

    // Calls visit(T&) for each entry present now whose target lives when
    // its turn comes.
    template <class Visit>
    void for_each(Visit&& visit) {
        Walk walk(*this);
        for (std::size_t i = 0; i < entries_.size() && !rest_kept_; ++i) {
            walk_at_ = i;
            if (T* item = entries_[i].get()) visit(*item);
        }
        walk.end();
        for (const Ref<T>& entry : rest_) {
            if (T* item = entry.get()) visit(*item);
        }
        rest_.clear();
    }

private:
    // Marks the walk over the live list, and ends it on every way out.
    class Walk {
    public:
        explicit Walk(SignedInList& list) : list_(list) {
            list_.walking_ = true;
            list_.rest_kept_ = false;
            list_.rest_.clear();
        }
        ~Walk() { end(); }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        void end() { list_.walking_ = false; }

    private:
        SignedInList& list_;
    };

    void keep_rest_of_walk() {
        if (!walking_ || rest_kept_) return;
        const auto next = entries_.begin() + static_cast<std::ptrdiff_t>(walk_at_ + 1);
        rest_.assign(std::min(next, entries_.end()), entries_.end());
        rest_kept_ = true;
    }

    std::vector<Ref<T>> entries_;
    std::vector<Ref<T>> rest_;
    std::size_t walk_at_ = 0;
    bool walking_ = false;
    bool rest_kept_ = false;
};

}  // namespace zw
