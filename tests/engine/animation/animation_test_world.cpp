/*
 * Builds controllers from inline JSON and turns what animators do into lines a test can compare.
 * controller_from() registers the method and hook names before it parses, so the JSON may refer to
 * them without any set-up by the caller. Events and hooks both end in EventRecorder::note(), which
 * keeps them in one list in the order they ran.
 */
#include "engine/animation/animation_test_world.h"

#include "engine/animation/animation_events.h"
#include "engine/scene/game_object.h"

namespace zw::testing {

void EventRecorder::note(const std::string& what) {
    calls.push_back(Call{what, world().clock().time(), world().clock().real_time()});
    // The call is already in the list here, so a reaction can count it: during the first event
    // calls.size() is 1.
    if (reaction) reaction(*this, what);
}

std::vector<std::string> EventRecorder::names() const {
    std::vector<std::string> out;
    for (const Call& call : calls) out.push_back(call.what);
    return out;
}

namespace {

void note_hook(Animator& animator, const StateEntry& entry, const std::string& hook) {
    std::string line = hook + " " + std::to_string(entry.layer) + " " + entry.state;
    // Only an int argument is written out: "ShowGun 0 Gun5 5", but "Entered 0 Gun3".
    if (entry.argument.kind == ArgumentKind::Int) line += " " + std::to_string(entry.argument.int_value);
    if (auto* recorder = animator.game_object().get_component<EventRecorder>()) recorder->note(line);
}

}  // namespace

void register_test_animation_names() {
    // A static local is initialised once, so later calls skip the registration.
    static const bool registered = [] {
        AnimationEvents::register_method<EventRecorder>("Mark", &EventRecorder::Mark);
        AnimationEvents::register_method<EventRecorder>("Count", &EventRecorder::Count);
        AnimationEvents::register_method<EventRecorder>("Scale", &EventRecorder::Scale);
        AnimationEvents::register_method<EventRecorder>("Ping", &EventRecorder::Ping);
        AnimationEvents::register_hook(
            "ShowGun", [](Animator& a, const StateEntry& e) { note_hook(a, e, "ShowGun"); }, ArgumentKind::Int);
        AnimationEvents::register_hook("Entered", [](Animator& a, const StateEntry& e) { note_hook(a, e, "Entered"); });
        return true;
    }();
    (void)registered;
}

std::shared_ptr<const AnimatorController> controller_from(std::string_view json) {
    register_test_animation_names();
    ControllerLoad load = parse_animator_controller(json, "inline.json");
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(load.ok()) << load.error;
    return load.controller;
}

}  // namespace zw::testing
