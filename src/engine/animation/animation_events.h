#pragma once
// The names that controller files may use for animation events and state
// hooks. We have no reflection, so game code registers each method it wants
// an animation to call, before any controller that names it is loaded. A
// static data member of the class does it and may name private methods:
//
//   // zombies.h:   static const bool animation_events_registered_;
//   // zombies.cpp:
//   const bool Zombies::animation_events_registered_ =
//       zw::AnimationEvents::register_method<Zombies>("AttackEnd", &Zombies::AttackEnd);
//
// At an event's clip time the animator calls the method on every component
// of its object that is (or derives from) a registered type, switched on or
// not; a component is called at most once per event, through the first
// registration that matches it, so register a hierarchy at one class only
// (a virtual method then reaches the override).
//
// The tables are written at start-up and only read while worlds run, which
// is what lets several worlds on several threads share them.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/animation/event_argument.h"

namespace zw {

class Animator;
class Component;

// What a hook learns about the state that was entered.
struct StateEntry {
    int layer;
    const std::string& state;
    const EventArgument& argument;  // written beside the hook in the file
};

class AnimationEvents {
public:
    using Hook = std::function<void(Animator&, const StateEntry&)>;

    // Registering the same name and type again replaces the method, so a
    // test or a scene build may register as often as it likes. Register at
    // start-up, never from inside an event or a hook.
    template <class T>
    static bool register_method(std::string_view name, void (T::*method)());
    template <class T>
    static bool register_method(std::string_view name, void (T::*method)(int));
    template <class T>
    static bool register_method(std::string_view name, void (T::*method)(float));
    template <class T>
    static bool register_method(std::string_view name, void (T::*method)(const std::string&));
    template <class T>
    static bool register_method(std::string_view name, void (T::*method)(std::string));

    // Runs when an animator enters a state that names this hook. The file
    // must give the hook an argument of the kind registered here.
    static bool register_hook(std::string_view name, Hook hook, ArgumentKind argument = ArgumentKind::None);

    // Marks `method` as the game's answer to one play of a clip that the game
    // starts by setting one of `triggers`: its handler joins an event or
    // makes an object each time it runs, so a controller that called it at
    // every pass of a loop, or at every return to a state, would grow a
    // round without bound. The loader holds each state that carries such an
    // event to the game's side of it: the state does not loop, is not its
    // layer's entry, is entered only by transitions that take one of the
    // triggers, and carries the event once.
    static void answer_once_per_play(std::string_view method, std::vector<std::string> triggers);
    // The triggers `method` answers plays of; null when it has no such rule.
    static const std::vector<std::string>* play_triggers(std::string_view method);

    // For the loader: a slot number per (name, argument kind), or -1.
    static int method_slot(std::string_view name, ArgumentKind kind);
    static bool has_method(std::string_view name);
    static int hook_slot(std::string_view name);
    static ArgumentKind hook_argument(int slot);

    // For the animator: calls the method of `slot` on `component` when it is
    // of a registered type.
    static void deliver(int slot, Component& component, const EventArgument& argument);
    static void run_hook(int slot, Animator& animator, const StateEntry& entry);

private:
    // Calls the method when the component is of the registered type; says
    // whether it was.
    using Call = std::function<bool(Component&, const EventArgument&)>;
    static bool add_method(std::string_view name, ArgumentKind kind, std::type_index type, Call call);

    template <class T, class Invoke>
    static bool add_typed(std::string_view name, ArgumentKind kind, Invoke invoke) {
        return add_method(name, kind, typeid(T), [invoke](Component& component, const EventArgument& argument) {
            auto* target = dynamic_cast<T*>(&component);
            if (target == nullptr) return false;
            invoke(*target, argument);
            return true;
        });
    }
};

template <class T>
bool AnimationEvents::register_method(std::string_view name, void (T::*method)()) {
    return add_typed<T>(name, ArgumentKind::None, [method](T& t, const EventArgument&) { (t.*method)(); });
}

template <class T>
bool AnimationEvents::register_method(std::string_view name, void (T::*method)(int)) {
    return add_typed<T>(name, ArgumentKind::Int,
                        [method](T& t, const EventArgument& a) { (t.*method)(a.int_value); });
}

template <class T>
bool AnimationEvents::register_method(std::string_view name, void (T::*method)(float)) {
    return add_typed<T>(name, ArgumentKind::Float,
                        [method](T& t, const EventArgument& a) { (t.*method)(a.float_value); });
}

template <class T>
bool AnimationEvents::register_method(std::string_view name, void (T::*method)(const std::string&)) {
    return add_typed<T>(name, ArgumentKind::String,
                        [method](T& t, const EventArgument& a) { (t.*method)(a.string_value); });
}

template <class T>
bool AnimationEvents::register_method(std::string_view name, void (T::*method)(std::string)) {
    return add_typed<T>(name, ArgumentKind::String,
                        [method](T& t, const EventArgument& a) { (t.*method)(a.string_value); });
}

}  // namespace zw
