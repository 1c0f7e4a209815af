#pragma once

#include <cmath>

namespace base {

// Window positions and sizes are given in twips, 1440 to the inch, and
// converted through the logical DPI of the screen.
inline constexpr double kTwipsPerInch = 1440.0;

inline int twipsToPixels(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}
inline int pixelsToTwips(double pixels, double dpi) {
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpi));
}

}  // namespace base
