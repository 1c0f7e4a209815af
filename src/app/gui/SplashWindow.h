#pragma once

#include <QWidget>

// The splash screen "InitialG" shown in the main window at start-up: the
// title picture, the product name and the version.
class SplashWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Size in twips.
    static constexpr int kWidth = 9585;
    static constexpr int kHeight = 6045;
};
