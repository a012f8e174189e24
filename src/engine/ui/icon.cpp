/*
 * Translates between icons and their names, in both directions, by scanning one small table.
 */
#include "engine/ui/icon.h"

#include <array>
#include <utility>

namespace zw {
namespace {

// The size is written out and must grow with a new row. A row left unfilled would pair Icon::None
// with an empty name.
constexpr std::array<std::pair<Icon, std::string_view>, 21> names{{
    {Icon::Coin, "coin"},         {Icon::Heart, "heart"},     {Icon::Shield, "shield"},
    {Icon::Bolt, "bolt"},         {Icon::Fire, "fire"},       {Icon::Gear, "gear"},
    {Icon::Cart, "cart"},         {Icon::Gift, "gift"},       {Icon::Play, "play"},
    {Icon::Pause, "pause"},       {Icon::SoundOn, "sound_on"}, {Icon::SoundOff, "sound_off"},
    {Icon::Close, "close"},       {Icon::Star, "star"},       {Icon::Skull, "skull"},
    {Icon::ArrowUp, "arrow_up"},  {Icon::Film, "film"},       {Icon::Crosshair, "crosshair"},
    {Icon::Trophy, "trophy"},     {Icon::Home, "home"},       {Icon::Info, "info"},
}};

}  // namespace

std::optional<Icon> icon_named(std::string_view name) {
    for (const auto& [icon, named] : names) {
        if (named == name) return icon;
    }
    // The word "none" has no row either, so what icon_name() gives for Icon::None does not convert
    // back.
    return std::nullopt;
}

std::string_view icon_name(Icon icon) {
    for (const auto& [one, named] : names) {
        if (one == icon) return named;
    }
    return "none";
}

// A separate literal in the table's order; an icon added to the table must be added here by hand.
std::string_view icon_names() {
    return "coin, heart, shield, bolt, fire, gear, cart, gift, play, pause, sound_on, sound_off, close, star, "
           "skull, arrow_up, film, crosshair, trophy, home, info";
}

}  // namespace zw
