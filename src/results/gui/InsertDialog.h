#pragma once

#include <QDialog>
#include <optional>

#include "results/InsertChoice.h"
#include "results/Registration.h"

class QTableWidget;

namespace ui {
class Dialogs;
}

namespace results {

// The dialog "Insert" (caption "登録No.選択") in which the user picks where a
// sheet's entry goes among the results: the grid "MSFlexGrid1" lists the
// entries from the first one of the sheet's month on, under two merged
// header rows; clicking a data row selects it, "OKButton" takes the selected
// row, "CancelButton" (and closing the window) cancels. Rows below the one
// just after the last entry would point past the end of the store and cannot
// be selected.
class InsertDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kHeaderRows = 2;

    InsertDialog(const ResultsStore& store, const InsertRange& range, ui::Dialogs& dialogs,
                 QWidget* parent = nullptr);

    // The grid row selected (data rows start at kHeaderRows); -1 for none.
    int selectedGridRow() const { return selected_; }
    // After OK: the store index the entry goes to.
    std::optional<int> chosenIndex() const { return chosen_; }

    // Shows the dialog modally; the chosen index, or nullopt when cancelled.
    static std::optional<int> choose(const ResultsStore& store, const InsertRange& range,
                                     ui::Dialogs& dialogs, QWidget* parent);

  private:
    void buildGrid();
    void paintRow(int gridRow, bool selected);
    void rowClicked(int gridRow);
    void okClicked();

    const ResultsStore& store_;
    InsertRange range_;
    ui::Dialogs& dialogs_;
    QTableWidget* grid_ = nullptr;
    int selected_ = -1;
    std::optional<int> chosen_;
};

// The chooser registration uses: the "Insert" dialog over `parent`.
Registration::InsertChooser insertDialogChooser(ui::Dialogs& dialogs, QWidget* parent);

}  // namespace results
