/*
 * Keeps three process-wide tables: methods by name and argument kind, hooks by name, and
 * once-per-play rules by method name. Registration writes them, and a name is turned into a slot
 * number by a linear search. At run time deliver and run_hook index straight with that number and
 * check no range, so they must be given one that a lookup returned, not its -1. Registering a name
 * again changes its slot in place.
 */
#include "engine/animation/animation_events.h"

#include <vector>

#include "engine/scene/component.h"

namespace zw {
namespace {

// The type is only the key by which a repeated registration finds its entry. Delivery doesn't look
// at it: the call does its own dynamic_cast, which is how derived components match too.
struct MethodBinding {
    std::type_index type;
    std::function<bool(Component&, const EventArgument&)> call;
};

struct MethodSlot {
    std::string name;
    ArgumentKind kind;
    std::vector<MethodBinding> bindings;
};

struct HookSlot {
    std::string name;
    ArgumentKind argument;
    AnimationEvents::Hook hook;
};

// Function-local so that registrations from static initializers in other
// files find the tables built, whatever the order of initialization. Slots
// are only ever appended, so the numbers a loaded controller holds stay good.
std::vector<MethodSlot>& method_slots() {
    static std::vector<MethodSlot> slots;
    return slots;
}

std::vector<HookSlot>& hook_slots() {
    static std::vector<HookSlot> slots;
    return slots;
}

struct PlayRule {
    std::string method;
    std::vector<std::string> triggers;
};

std::vector<PlayRule>& play_rules() {
    static std::vector<PlayRule> rules;
    return rules;
}

}  // namespace

const char* describe(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "no argument";
        case ArgumentKind::Int: return "an int argument";
        case ArgumentKind::Float: return "a float argument";
        case ArgumentKind::String: return "a string argument";
    }
    return "an unknown argument";
}

bool AnimationEvents::add_method(std::string_view name, ArgumentKind kind, std::type_index type, Call call) {
    auto& slots = method_slots();
    // The kind is part of the key, so one name registered with an int and with a float method
    // takes two slots.
    int slot = method_slot(name, kind);
    if (slot < 0) {
        slots.push_back(MethodSlot{std::string(name), kind, {}});
        slot = static_cast<int>(slots.size()) - 1;
    }
    // Replacing in place keeps the binding's position, which is the order in which deliver tries
    // them.
    for (MethodBinding& binding : slots[static_cast<std::size_t>(slot)].bindings) {
        if (binding.type == type) {
            binding.call = std::move(call);
            return true;
        }
    }
    slots[static_cast<std::size_t>(slot)].bindings.push_back(MethodBinding{type, std::move(call)});
    return true;
}

bool AnimationEvents::register_hook(std::string_view name, Hook hook, ArgumentKind argument) {
    auto& slots = hook_slots();
    // Hooks are keyed by name alone, so a second registration replaces the argument kind along
    // with the function.
    if (const int slot = hook_slot(name); slot >= 0) {
        slots[static_cast<std::size_t>(slot)].argument = argument;
        slots[static_cast<std::size_t>(slot)].hook = std::move(hook);
    } else {
        slots.push_back(HookSlot{std::string(name), argument, std::move(hook)});
    }
    return true;
}

void AnimationEvents::answer_once_per_play(std::string_view method, std::vector<std::string> triggers) {
    for (PlayRule& rule : play_rules()) {
        if (rule.method == method) {
            rule.triggers = std::move(triggers);
            return;
        }
    }
    play_rules().push_back(PlayRule{std::string(method), std::move(triggers)});
}

// The pointer leads into the table, and adding a rule may move its entries, so don't hold it
// across answer_once_per_play.
const std::vector<std::string>* AnimationEvents::play_triggers(std::string_view method) {
    for (const PlayRule& rule : play_rules()) {
        if (rule.method == method) return &rule.triggers;
    }
    return nullptr;
}

int AnimationEvents::method_slot(std::string_view name, ArgumentKind kind) {
    const auto& slots = method_slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].kind == kind && slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Ignores the kind: a name registered only with an int method is found here, while method_slot
// gives -1 for it with a string.
bool AnimationEvents::has_method(std::string_view name) {
    for (const MethodSlot& slot : method_slots()) {
        if (slot.name == name) return true;
    }
    return false;
}

int AnimationEvents::hook_slot(std::string_view name) {
    const auto& slots = hook_slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

ArgumentKind AnimationEvents::hook_argument(int slot) { return hook_slots()[static_cast<std::size_t>(slot)].argument; }

void AnimationEvents::deliver(int slot, Component& component, const EventArgument& argument) {
    for (const MethodBinding& binding : method_slots()[static_cast<std::size_t>(slot)].bindings) {
        if (binding.call(component, argument)) return;
    }
}

void AnimationEvents::run_hook(int slot, Animator& animator, const StateEntry& entry) {
    const Hook& hook = hook_slots()[static_cast<std::size_t>(slot)].hook;
    // A hook may be registered empty, and calling an empty std::function would throw.
    if (hook) hook(animator, entry);
}

}  // namespace zw
