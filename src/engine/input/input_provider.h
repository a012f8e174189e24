#pragma once
// Where the input of a frame comes from: the desktop window, a test script or
// the autopilot. Input asks its provider once per frame and keeps what it got
// for the whole frame, so every reader in a frame sees the same state.
#include <functional>
#include <map>
#include <set>
#include <string>

namespace zw {

struct InputFrame {
    std::map<std::string, float, std::less<>> axes;  // an axis left out reads 0
    std::set<int> held_keys;
};

class InputProvider {
public:
    virtual ~InputProvider() = default;
    // `frame` arrives empty; fill in what is held and deflected right now.
    virtual void sample(InputFrame& frame) = 0;
};

}  // namespace zw
