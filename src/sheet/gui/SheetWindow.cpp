#include "sheet/gui/SheetWindow.h"

#include "app/AppState.h"

SheetWindow::SheetWindow(AppState& state, ui::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), state_(state), dialogs_(dialogs) {
    setObjectName(QStringLiteral("Lanetally"));
    setWindowTitle(QStringLiteral("スコアシート作成"));
}

void SheetWindow::ShowNextGame() {}
void SheetWindow::ShowPreviousGame() {}
void SheetWindow::Sheet_Clear() {}
void SheetWindow::File_Access() {}
