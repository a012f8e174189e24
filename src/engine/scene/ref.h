#pragma once
// A reference to an object or component that reads as empty once its target
// has been destroyed. Every link from one object to another is one of these;
// no raw pointer is kept across frames.
#include <memory>
#include <type_traits>

namespace zw {

// What every referenceable thing carries: a token whose death marks its own.
class Lifetime {
public:
    Lifetime() = default;
    // A copy is a new thing with a life of its own.
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    const std::shared_ptr<char>& lifetime_token() const { return token_; }
    bool is_destroyed() const { return token_ == nullptr; }

protected:
    void end_lifetime() { token_.reset(); }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.get()), life_(other.life()) {}

    void reset(T* target = nullptr) {
        target_ = target;
        life_ = target ? std::weak_ptr<char>(target->lifetime_token()) : std::weak_ptr<char>();
        if (target && life_.expired()) target_ = nullptr;
    }

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    const std::weak_ptr<char>& life() const { return life_; }

    // The raw target even if destroyed; only for identity (clone remapping).
    T* unchecked() const { return target_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace zw
