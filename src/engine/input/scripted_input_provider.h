#pragma once
// Input set by code, for tests and the autopilot. Axes and keys keep their
// state across frames until changed, like a stick held in place. Because
// input is sampled once per frame, a press released before the next frame
// begins is never seen: press, run a frame, then release.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/input/input_provider.h"

namespace zw {

class ScriptedInputProvider final : public InputProvider {
public:
    void set_axis(std::string_view name, float value);
    void press(int key) { held_.insert(key); }
    void release(int key) { held_.erase(key); }
    bool is_pressed(int key) const { return held_.contains(key); }

    void sample(InputFrame& frame) override;

private:
    std::map<std::string, float, std::less<>> axes_;
    std::set<int> held_;
};

}  // namespace zw
