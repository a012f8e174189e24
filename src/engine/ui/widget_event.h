#pragma once
// The handlers a widget calls when it is used: an ordered list of functions,
// called in the order they were added. A call goes over a snapshot, so a
// handler may add handlers or clear the list while it runs. A handler added
// with an owner is skipped once that owner is destroyed, so a button never
// calls into a component that is gone.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

namespace zw {

template <class... Args>
class WidgetEvent {
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler handler) { entries_.push_back(Entry{std::move(handler), {}, false}); }
    void add(const Lifetime& owner, Handler handler) {
        entries_.push_back(Entry{std::move(handler), owner.lifetime_token(), true});
    }

    void invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (entry.bound && entry.owner.expired()) continue;
            entry.handler(args...);
        }
    }

    std::size_t count() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        Handler handler;
        std::weak_ptr<char> owner;
        bool bound;
    };

    std::vector<Entry> entries_;
};

}  // namespace zw
