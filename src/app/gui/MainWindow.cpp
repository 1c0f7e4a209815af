#include "app/gui/MainWindow.h"

#include <QMdiArea>

#include "app/AppState.h"
#include "app/SettingsStore.h"

MainWindow::MainWindow(AppState& state, ui::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), state_(state), dialogs_(dialogs), mdi_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Lanetally Manager"));
    mdi_->setBackground(QColor(255, 255, 224));
    setCentralWidget(mdi_);
}

void MainWindow::StartUp() {
    StartupReading r = readStartupSettings(state_.settingsStore);
    state_.settings = r.settings;
    state_.results.resize(state_.settings.maxData);
}
