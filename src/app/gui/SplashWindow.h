#pragma once

#include <QWidget>

#include "ui/gui/Screen.h"

namespace app {

// The splash screen "InitialG" shown in the main window at start-up: the
// title picture, the product name and the version.
// The main window places it itself (see MainWindow::placeScreens).
class SplashWindow : public QWidget, public ui::Screen {
    Q_OBJECT
  public:
    explicit SplashWindow(QWidget* parent = nullptr);

    base::ScreenKind screenKind() const override { return base::ScreenKind::Splash; }
    ui::ScreenPlacement placement() const override { return {}; }

    // Size in twips.
    static constexpr int kWidth = 9585;
    static constexpr int kHeight = 6045;
};

}  // namespace app
