#pragma once

#include <QWidget>

#include "ui/gui/Screen.h"

// The splash screen "InitialG" shown in the main window at start-up: the
// title picture, the product name and the version.
// The main window places it itself (see MainWindow::placeScreens).
class SplashWindow : public QWidget, public Screen {
    Q_OBJECT
  public:
    explicit SplashWindow(QWidget* parent = nullptr);

    ScreenKind screenKind() const override { return ScreenKind::Splash; }
    ScreenPlacement placement() const override { return {}; }

    // Size in twips.
    static constexpr int kWidth = 9585;
    static constexpr int kHeight = 6045;
};
