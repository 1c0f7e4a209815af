#pragma once

#include <QString>
#include <QWidget>

#include "print/MemoStyle.h"

class QPlainTextEdit;
class QPushButton;

namespace ui {
class Dialogs;
}

namespace sheet {
struct SheetModel;
}

namespace print {

// The memo editor "Memo_Edit": the memo text (the sheet's memo, printed under
// the statistics on the last page) in "Text1", with New, Load, Save, Font and
// Close. The font chosen here is the memo's font on the preview and the
// printer. The memo is saved only when the user saves it.
class MemoEditor : public QWidget {
    Q_OBJECT
  public:
    MemoEditor(sheet::SheetModel& sheet, MemoStyle& style, ui::Dialogs& dialogs,
               QString startupDataDirectory, QWidget* parent = nullptr);

    // Shows the window without blocking, with the sheet's memo as it is now.
    void showEditor();

    void newMemo();
    void loadMemo();
    void saveMemo();
    void chooseFont();

    QPlainTextEdit* textBox() const { return text_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void syncFromSheet();
    void applyStyle();

    sheet::SheetModel& sheet_;
    MemoStyle& style_;
    ui::Dialogs& dialogs_;
    QString startupDataDirectory_;
    QPlainTextEdit* text_ = nullptr;
    bool syncing_ = false;
};

}  // namespace print
