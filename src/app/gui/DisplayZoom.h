#pragma once

class QWidget;

namespace app {

class SettingsStore;

namespace display {

// Chooses the zoom of this run (LANETALLY_ZOOM, else the settings file's
// "Zoom", else the automatic step for the primary screen) and has Qt draw
// everything at it. Call before the application object exists: the
// automatic step asks the screen through a short-lived application object of
// its own. Returns the zoom in percent.
int applyZoomBeforeApplication(int argc, char* argv[]);

// The zoom this run draws at, in percent (100 when none was applied).
int runningZoom();

// Puts the main window where the settings keep it, when a screen still shows
// that place; otherwise it stays where it is. Maximises it if it was.
void restoreMainWindowPlace(QWidget& window, const SettingsStore& store);

// Keeps the main window's place (its normal place when it is maximised) in
// the settings; false when the settings file was not written.
bool keepMainWindowPlace(const QWidget& window, SettingsStore& store);

}  // namespace display

}  // namespace app
