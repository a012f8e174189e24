#pragma once
// What a picture shows, by the picture's name, from the text table: the
// name a player reads under it and the icon drawn for it, until our own
// renderer draws the model the picture stands for.
#include <map>
#include <string>

#include "engine/ui/icon.h"

namespace zw {

struct PictureWords {
    std::string label;
    Icon icon = Icon::None;
};

using PictureTable = std::map<std::string, PictureWords, std::less<>>;

}  // namespace zw
