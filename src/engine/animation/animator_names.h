#pragma once
// Program-wide numbers for parameter names. A game class computes the number
// of "Walk" once, at construction, before it even knows which controller it
// will get; the number stays valid across every controller, so zombies whose
// controller is swapped at run time keep their ids. The table is guarded, so
// worlds running side by side on several threads may share it.
#include <string_view>

namespace zw {

// The number of `name`, given out on first use.
int animator_name_id(std::string_view name);
// The number of `name` if it has one, else -1 (gives none out).
int find_animator_name_id(std::string_view name);

}  // namespace zw
