#pragma once

#include <QMainWindow>

#include "ui/Dialogs.h"

struct AppState;
class QMdiArea;

// The main window "MDIForm1": the MDI frame that holds the screens.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(AppState& state, ui::Dialogs& dialogs, QWidget* parent = nullptr);

    // Start-up: reads the settings and shows the splash. Runs once.
    void StartUp();

    QMdiArea* mdiArea() const { return mdi_; }

private:
    AppState& state_;
    ui::Dialogs& dialogs_;
    QMdiArea* mdi_;
};
