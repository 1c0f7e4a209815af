#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

namespace app {

class SettingsStore;

// How large the application is drawn and where its main window stands: the
// keys of group "Display" of the settings file (settingskeys::kDisplay),
// beside the start-up keys of "Initial".
namespace display {

// The environment variable that sets the zoom for one run.
inline constexpr const char* kZoomVariable = "LANETALLY_ZOOM";

// The zoom steps, in percent.
inline constexpr std::array<int, 5> kZoomSteps{{100, 125, 150, 175, 200}};
// The main window's outer size at its start, in twips, at 100 % (the width
// grows to hold the menu bar).
inline constexpr int kStartWidthTwips = 9600;
inline constexpr int kStartHeightTwips = 7005;
// The automatic zoom keeps the main window's starting height within this
// share of the screen's available height.
inline constexpr double kAutomaticHeightShare = 0.7;

// A zoom step read from a text ("150"); nothing when the text is no step.
std::optional<int> zoomStep(const QString& text);

// The largest step at which the main window's starting height is at most
// 70 % of the available height (both in pixels at 100 %); 100 when none is.
int automaticZoom(int availableHeight, double logicalDpi = 96.0);

// The zoom of a run: the environment's, else the settings file's, else the
// automatic one (availableHeight is asked only then).
template <typename AvailableHeight>
int chooseZoom(const QString& environment, const QString& stored, AvailableHeight availableHeight) {
    if (const auto z = zoomStep(environment)) return *z;
    if (const auto z = zoomStep(stored)) return *z;
    return automaticZoom(availableHeight());
}

// The main window's place: its inner area (without the window system's
// frame) in twips, and whether it was maximised.
struct WindowPlace {
    QRect geometry;
    bool maximized = false;
};

// The place kept in the settings; nothing when none is kept whole.
std::optional<WindowPlace> readWindowPlace(const SettingsStore& store);
// Keeps the place in the settings (one save); false when the file was not
// written.
bool writeWindowPlace(SettingsStore& store, const WindowPlace& place);

// Whether a window at `geometry` (pixels) is shown by one of the screens
// (their available areas): its top left corner is on that screen, and at
// least half of its width and height are.
bool shownByScreens(const QRect& geometry, const QList<QRect>& screens);

}  // namespace display

}  // namespace app
