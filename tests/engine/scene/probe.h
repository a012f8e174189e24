#pragma once
// A component that writes every hook it receives into a shared journal, so a
// test can read back the exact order of a lifecycle.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace zw::testing {

using Journal = std::vector<std::string>;

class Probe : public Cloneable<Probe> {
public:
    Probe() = default;
    Probe(std::shared_ptr<Journal> journal, std::string name) : label(std::move(name)), journal_(std::move(journal)) {}

    std::string label;
    int assigned = 0;  // set by a caller after cloning; on_start records it
    bool log_frames = false;

    void on_create() override { note("create"); }
    void on_enable() override { note("enable"); }
    void on_start() override { note("start " + std::to_string(assigned)); }
    void on_frame() override {
        if (log_frames) note("frame");
    }
    void on_late_frame() override {
        if (log_frames) note("late");
    }
    void on_physics_step() override {
        if (log_frames) note("physics");
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_focus(bool focused) override { note(focused ? "focus" : "blur"); }

private:
    void note(const std::string& what) {
        if (journal_) journal_->push_back(label + ":" + what);
    }
    std::shared_ptr<Journal> journal_;
};

}  // namespace zw::testing
