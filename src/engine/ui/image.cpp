#include "engine/ui/image.h"

#include <algorithm>

namespace zw {

// Limits the share to 0 to 1, so 1.5 is stored as 1.
void Image::set_fill_amount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace zw
