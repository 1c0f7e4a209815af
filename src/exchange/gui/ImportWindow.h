#pragma once

#include <QDialog>
#include <functional>

#include "exchange/Import.h"
#include "exchange/ImportText.h"
#include "results/ResultsContext.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {
class Dialogs;
}

namespace exchange {

// The import window "ImportData" (caption "データ取り込み"): what an import
// would do, before anything is written. The results file it goes into
// ("target"), one row of "ImportList" an input entry (file and line, date,
// games, and what becomes of it: added, skipped as registered already, or
// refused with the reason), the counts with what OK does ("ImportSummary"),
// and "OKButton" and "CancelButton". With any entry refused OK is disabled:
// nothing is written.
class ImportWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ImportWindow(const importing::Plan& plan, QWidget* parent = nullptr);

  private:
    QTableWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The command "データ取り込み…": the bowler picks files of any format the
// import reads (sheets, results files, CSV) in one open dialog; they are read (a list of 20 files
// or more under the progress bar "ImportProgress", whose cancel ends the command), placed into the
// results file in use as read under the data folder's lock, and the window shows what would become
// of each entry. OK writes the file once, through the same plan and commit as `lanetally-cli
// import`; cancel writes nothing. Nothing is asked per file. A results file that cannot be read is
// never written. The capacity is the store's (MaxData). The caller settles
// unwritten grid edits first. True when the results file was written: the
// store then holds the file as written.
bool runImportCommand(results::ResultsContext state, ui::Dialogs& dialogs, QWidget* parent);

// The same import of entries already read into the results file at
// `target`: the list, OK and the write, and at the end a notice of what was
// added and skipped. True when the file was written: the store then holds it.
bool importInputs(results::ResultsContext state, ui::Dialogs& dialogs, QWidget* parent,
                  const QList<importing::Input>& inputs, const QString& target);

}  // namespace exchange
