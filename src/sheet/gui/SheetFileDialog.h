#pragma once

#include <QDialog>
#include <optional>

class QButtonGroup;

namespace sheet {

// The sheet's file dialog "File": the user chooses to register the sheet's
// games in the results file (the default), to save the sheet as a sheet file,
// or to re-display a saved sheet. The option buttons are "Option1_0" (save),
// "Option1_1" (re-display) and "Option1_2" (register); the buttons
// "OKButton" and "CancelButton".
class SheetFileDialog : public QDialog {
    Q_OBJECT
  public:
    // The index of each option button.
    enum Choice { Save = 0, Redisplay = 1, Register = 2 };

    explicit SheetFileDialog(QWidget* parent = nullptr);

    Choice choice() const { return choice_; }

    // Shows the dialog modally; the choice when OK was pressed, nullopt when
    // the dialog was cancelled or closed.
    static std::optional<Choice> ask(QWidget* parent);

  private:
    QButtonGroup* options_ = nullptr;
    Choice choice_ = Register;
};

}  // namespace sheet
