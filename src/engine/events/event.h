#pragma once
// A multicast event of (object, method) handlers, called in the order they
// were added. Firing calls a snapshot of the list, so handlers may add or
// remove handlers while it runs; a handler added twice is called twice;
// removing takes the last matching entry and ignores an absent one. A handler
// bound to a destroyed component is skipped and dropped.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/ref.h"

namespace zw {

template <class... Args>
class Event {
public:
    template <class T>
    void add(T& object, void (T::*method)(Args...)) {
        handlers_.push_back(make_handler(object, method));
    }
    template <class T>
    void remove(T& object, void (T::*method)(Args...)) {
        const Handler wanted = make_handler(object, method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->object == wanted.object && it->method_key == wanted.method_key) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    void fire(Args... args) {
        const std::vector<Handler> snapshot = handlers_;
        bool any_gone = false;
        for (const Handler& handler : snapshot) {
            if (handler.bound_to_lifetime && handler.life.expired()) {
                any_gone = true;
                continue;
            }
            handler.call(args...);
        }
        if (any_gone) drop_gone();
    }
    std::size_t count() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }
    void clear() { handlers_.clear(); }

private:
    struct MethodKey {
        unsigned char bytes[sizeof(void (Lifetime::*)()) * 2] = {};
        bool operator==(const MethodKey& other) const { return std::memcmp(bytes, other.bytes, sizeof bytes) == 0; }
    };
    struct Handler {
        const void* object;
        MethodKey method_key;
        std::function<void(Args...)> call;
        std::weak_ptr<char> life;
        bool bound_to_lifetime;
    };

    template <class T>
    static Handler make_handler(T& object, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodKey::bytes));
        Handler handler{&object, {}, [&object, method](Args... args) { (object.*method)(args...); }, {}, false};
        std::memcpy(handler.method_key.bytes, &method, sizeof(method));
        if constexpr (std::is_base_of_v<Lifetime, T>) {
            handler.life = object.lifetime_token();
            handler.bound_to_lifetime = true;
        }
        return handler;
    }
    void drop_gone() {
        std::erase_if(handlers_, [](const Handler& h) { return h.bound_to_lifetime && h.life.expired(); });
    }

    std::vector<Handler> handlers_;
};

}  // namespace zw
