#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

namespace ui {
class Dialogs;
}

namespace records {

struct EntryDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The date dialog "DateInput" (caption "日付入力"): the year, month and day in
// the text boxes "Text1" to "Text3" and "OKButton". OK closes it only for a
// year from 1990 to 2099, a month from 1 to 12 and a day from 1 to 31 (else
// "正しい数値を入力してください"); closing it by its frame cancels it.
class DateInput : public QDialog {
    Q_OBJECT
  public:
    explicit DateInput(ui::Dialogs& dialogs, QWidget* parent = nullptr);

    // Fills the boxes with the defaults of the opening mode.
    void setDefaults(int year, int month, int day);
    // The three values, read as numbers.
    EntryDate date() const;

    // Opens the dialog modally with the defaults; the date, or nullopt when
    // it was cancelled.
    static std::optional<EntryDate> ask(ui::Dialogs& dialogs, QWidget* parent, int year, int month,
                                        int day);

  private:
    void okClicked();

    ui::Dialogs& dialogs_;
    QLineEdit* year_ = nullptr;
    QLineEdit* month_ = nullptr;
    QLineEdit* day_ = nullptr;
};

}  // namespace records
