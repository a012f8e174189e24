#pragma once
// Named axes and held keys as the game reads them. begin_frame() samples the
// provider once; "went down" and "went up" compare this frame's held keys
// with the previous frame's, so they are true for exactly one frame.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/input/input_codes.h"
#include "engine/input/input_provider.h"

namespace zw {

class Input {
public:
    // Replaces the provider; the input owns it and hands back a reference so
    // a test or the autopilot can keep steering it.
    template <class P, class... Args>
    P& use_provider(Args&&... args) {
        auto provider = std::make_unique<P>(std::forward<Args>(args)...);
        P& ref = *provider;
        provider_ = std::move(provider);
        return ref;
    }
    InputProvider* provider() const { return provider_.get(); }

    void begin_frame();

    // An axis the input layer does not know reads 0; it is reported once so
    // that a misspelt name shows up in the log without flooding it.
    float get_axis(std::string_view name) const;
    bool get_key(int code) const { return current_.held_keys.contains(code); }
    bool get_key_down(int code) const { return get_key(code) && !previous_held_.contains(code); }
    bool get_key_up(int code) const { return !get_key(code) && previous_held_.contains(code); }
    // What this frame's sampling gave, as a recorder keeps it.
    const InputFrame& current_frame() const { return current_; }

private:
    std::unique_ptr<InputProvider> provider_;
    InputFrame current_;
    std::set<int> previous_held_;
    mutable std::set<std::string, std::less<>> reported_axes_;
};

}  // namespace zw
