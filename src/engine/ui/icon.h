#pragma once
// The small pictures that go with a widget's words: named in the text table,
// drawn by the front end from its icon font.
#include <optional>
#include <string_view>

namespace zw {

enum class Icon {
    None,
    Coin,
    Heart,
    Shield,
    Bolt,
    Fire,
    Gear,
    Cart,
    Gift,
    Play,
    Pause,
    SoundOn,
    SoundOff,
    Close,
    Star,
    Skull,
    ArrowUp,
    Film,  // a rewarded advert
    Crosshair,
    Trophy,
    Home,
    Info,
};

// "coin", "sound_on", ...; nullopt for a name that is none of them.
std::optional<Icon> icon_named(std::string_view name);
std::string_view icon_name(Icon icon);
// Every name, for messages that list them.
std::string_view icon_names();

}  // namespace zw
