#pragma once
// The paths of the widgets of both scenes that show words, as the scene
// builders make them: the text table must have an entry for each one (a
// test builds the scenes and holds this list to them).
#include <string>
#include <vector>

namespace zw {

const std::vector<std::string>& worded_widget_paths();

}  // namespace zw
