#pragma once
// A hook on states of the showcase character's controller, written in the
// file as {"hook": "MenuGun", "int": 3}: entering the state leaves exactly
// that gun of the character's GunsOnCharacterMenu in its hands.
namespace zw {

class Animator;

struct MenuGun {
    int gun = 0;

    void OnStateEnter(Animator& animator) const;

    // Makes the hook known to controller files; harmless to call again.
    static void register_hook();
};

}  // namespace zw
