#pragma once

namespace base {

namespace placement {

// A rectangle in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A screen placed in the middle of the screen when the main window is
// maximised: width factor x the initial client width, 1.1 x the initial
// client height, centred across and 800 twips above the middle; left and top
// never negative.
TwipsRect centredScreenPlacement(double widthFactor, int initialClientWidth,
                                 int initialClientHeight, int screenWidth, int screenHeight);
inline constexpr double kSheetWidthFactor = 1.02;
inline constexpr double kGraphWidthFactor = 1.01;

// The splash's top left corner when the main window is maximised.
TwipsRect centredSplashPlacement(int splashWidth, int splashHeight, int screenWidth,
                                 int screenHeight);

}  // namespace placement

}  // namespace base
