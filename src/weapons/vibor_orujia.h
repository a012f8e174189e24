#pragma once
// The weapon panel of the player. At the hand-over from the menu it makes
// the chosen weapon the one in hand, shows its picture, and a second later
// asks the player's animation to draw it; the draw clip's event then shows
// the weapon object. Requests to switch are ignored while a switch runs.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/visibility/mesh.h"

namespace zw {

class Animator;
class GameObject;
class Image;
class PlayerMove;

class ViborOrujia : public Cloneable<ViborOrujia> {
public:
    // The next put-away event keeps the hand pose; one per thread, so that
    // rounds run side by side keep their own.
    static thread_local bool no_change;
    Ref<PlayerMove> player_move;
    Ref<Animator> player_anim;
    static constexpr const char* pistol = "Pistol";
    static constexpr const char* no_weapon = "NoWeapon";
    static constexpr const char* grenade = "Grenade";
    static constexpr const char* automat = "Automat";
    static constexpr const char* shotgun = "Shotgun";
    static constexpr const char* uzi = "Uzi";
    static constexpr const char* rpg = "RPG";
    static constexpr const char* flame = "Flame";
    static constexpr const char* minigun = "Minigun";
    const int hash_guns = animator_name_id("Guns");
    Ref<Image> image_of_gun;
    std::vector<std::string> spritesWeapons = std::vector<std::string>(7);

    // Once per game scene, with the chosen weapon index (0 to 6) and skin mesh.
    void SetSelectedWeapons(int selected_weapons, const Mesh& mesh);
    Routine setWeapon(int weapon);
    void OffOnListOfButtons(GameObject& target);
    // A weapon asked for by name, as the HUD's weapon buttons do; the
    // switching rule decides whether and how it comes into the hand.
    void ask_for_weapon(const std::string& name) { OnHandButton(name); }

    const std::string& requested_weapon() const { return prewious_gun; }
    bool is_switching() const { return is_run; }

    void remap_clone_links(const CloneMap& map) override;

private:
    static std::string IntTostringWeapon(int weapon);
    void OnHandButton(const std::string& gm_name);
    Routine waitTime(int hand, int anim, float time);
    Routine wait_change();
    void set_guns(int value);

    bool is_run = false;
    std::string prewious_gun = no_weapon;
};

}  // namespace zw
