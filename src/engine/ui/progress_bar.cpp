#include "engine/ui/progress_bar.h"

#include <algorithm>

namespace zw {

// Divides only by a positive maximum: 30 of 120 gives 0.25, and 150 of 120 gives 1.
float ProgressBar::fraction() const {
    if (maximum <= 0.0f) return 0.0f;
    return std::clamp(current / maximum, 0.0f, 1.0f);
}

}  // namespace zw
