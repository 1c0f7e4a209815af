/*
 * Computes where a screen or the splash sits on a maximised window: a twips rectangle centred
 * across, lifted above the middle, with left and top clamped at zero.
 */
#include "base/Placement.h"

#include <algorithm>
#include <cmath>

namespace base {

namespace placement {

namespace {
constexpr int kAboveMiddle = 800;  // twips
}  // namespace

TwipsRect centredScreenPlacement(double widthFactor, int initialClientWidth,
                                 int initialClientHeight, int screenWidth, int screenHeight) {
    const double w = widthFactor * initialClientWidth;
    const double h = 1.1 * initialClientHeight;
    TwipsRect r;
    r.width = static_cast<int>(std::lround(w));
    r.height = static_cast<int>(std::lround(h));
    // For example, a factor of 1.02, a client width of 10000 and a screen of 15360 give w = 10200
    // and left = 2580.
    r.left = std::max(0, static_cast<int>(std::lround((screenWidth - w) / 2)));
    r.top = std::max(0, static_cast<int>(std::lround((screenHeight - h) / 2 - kAboveMiddle)));
    return r;
}

TwipsRect centredSplashPlacement(int splashWidth, int splashHeight, int screenWidth,
                                 int screenHeight) {
    TwipsRect r;
    r.width = splashWidth;
    r.height = splashHeight;
    // Integer division drops half a twip on odd differences; a splash wider than the screen gets
    // left 0.
    r.left = std::max(0, (screenWidth - splashWidth) / 2);
    r.top = std::max(0, (screenHeight - splashHeight) / 2 - kAboveMiddle);
    return r;
}

}  // namespace placement

}  // namespace base
