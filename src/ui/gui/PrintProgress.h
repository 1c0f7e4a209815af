#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace ui {

// The progress window "PrintMes" of the print jobs: caption "印刷", the text
// "印刷データ作成中" and the cancel button "中止". A job shows it, lets events
// run between its steps through step() and stops once the user cancelled.
class PrintProgress : public QWidget {
    Q_OBJECT
  public:
    explicit PrintProgress(QWidget* parent = nullptr);

    // Shows the window centred on the screen, without blocking, with the
    // cancel mark cleared, and lets pending events run.
    void start();
    // Lets pending events run; true while the job may go on.
    bool step();
    // True once "中止" was pressed.
    bool cancelled() const;
    // Closes the window.
    void finish();

    QPushButton* cancelButton() const { return cancel_; }

  private:
    QPushButton* cancel_ = nullptr;
};

}  // namespace ui
