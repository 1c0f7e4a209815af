#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "base/ScreenKind.h"
#include "results/InsertChoice.h"
#include "results/ResultsContext.h"
#include "sheet/SheetTotals.h"

namespace ui {
class Dialogs;
}

namespace results {

namespace registrationmsg {
inline const QString kNoGames = QStringLiteral("登録するゲームがありません。");
inline const QString kConfirmAppend = QStringLiteral("データファイルを登録します。");
inline const QString kConfirmAppendTitle = QStringLiteral("登録確認");
inline const QString kConfirmWriteBack = QStringLiteral("データファイルを更新します。");
inline const QString kConfirmWriteBackTitle = QStringLiteral("更新確認");
inline const QString kSelectInsertRow = QStringLiteral("データを挿入する行を選択してください。");
// A sheet of more than 30 games cannot become one entry of the results file.
QString tooManyGames(int games);
// Asked before a sheet whose games hold balls but no complete tenth frame is
// registered; the games are named by number.
QString unfinishedGames(const QList<int>& games);
// Asked when the results file already holds an entry of the sheet's date with
// the sheet's scores in the same order.
inline const QString kAlreadyRegistered =
    QStringLiteral("このシートのゲームは登録済みです。\nもう一度登録しますか？");
}  // namespace registrationmsg

// What a call of RegisterSheetGames does, by the active screen and the
// unsaved-work state.
enum class RegistrationRole {
    RegisterSheet,  // put the sheet's games into the results file
    WriteBack,      // write the results store (the grid's edits) back
    Nothing,        // no screen whose work could be written
};
// The sheet registers; the results grid writes back. On any other screen (or
// none) the pending work decides: unwritten grid edits are written back (and
// first, when the sheet is not registered either), unregistered sheet games
// are registered, and with nothing pending nothing is written (the store may
// never have been read in this run).
RegistrationRole roleFor(base::ScreenKind activeScreen, base::PendingChanges pending);

// Whether the store holds an entry of the same date with the same scores in
// the same order: most likely that sheet was registered before.
bool alreadyRegistered(const ResultsStore& store, const ResultRecord& entry);

enum class RegistrationOutcome {
    Written,          // the results file was written
    Cancelled,        // the user said no; nothing was written
    NoGames,          // the sheet has no games; nothing was written
    Failed,           // the file could not be read or written; the user was
                      // told, nothing was written
    Refused,          // the sheet holds more than 30 games; the user was told
                      // why, nothing was read or written
    NoDataDirectory,  // no data directory is set: the user was told so,
                      // nothing was read or written; the caller opens the
                      // settings
};

// Registers the current sheet's games as one entry of the results file, or
// writes the results store back. Every question and message goes through the
// dialogs; the position of an entry that is not later than the last one is
// asked through the chooser (the "Insert" dialog), so that no widget is
// needed here. Nothing ever ends the application: a failure leaves the file,
// the sheet and PendingChanges as they were.
class Registration {
  public:
    // Shows the rows from range.InsertPosition on and returns the store index
    // chosen (InsertPosition + the chosen data row), or nullopt when the user
    // cancelled.
    using InsertChooser =
        std::function<std::optional<int>(const ResultsStore& store, const InsertRange& range)>;

    Registration(ResultsContext state, ui::Dialogs& dialogs, InsertChooser chooser);

    // The registering operation, called from the sheet's file command (active
    // screen Sheet) and by the main window's file command, quit check and
    // relayout (other screens). See roleFor; with nothing to write it does
    // nothing and answers Cancelled.
    [[nodiscard]] RegistrationOutcome RegisterSheetGames(base::ScreenKind activeScreen);
    // The two jobs it dispatches to, for a caller that knows which it wants:
    // the sheet's games registered as one entry, and the store (the grid's
    // edits) written back. Each tells how it went.
    [[nodiscard]] RegistrationOutcome registerSheetEntry();
    [[nodiscard]] RegistrationOutcome writeBackEdits();

    // Asks "データファイルを登録します。"; OK appends the sheet's entry, Cancel
    // sets RegistrationCancelled. False when nothing was appended.
    [[nodiscard]] bool ConfirmAndAppend();
    // Adds the sheet's entry after the last one; false (with the capacity
    // message) when it does not fit.
    [[nodiscard]] bool AppendSheetEntry();
    // Finds InsertPosition and SameMonthEnd, lets the user choose the row and
    // inserts the sheet's entry there. False when cancelled (then
    // RegistrationCancelled is set) or refused.
    [[nodiscard]] bool InsertSheetEntry();

    // Set when the user cancelled the confirmation or the position choice.
    bool RegistrationCancelled = false;
    int InsertPosition = 0;
    int SameMonthEnd = 0;

  private:
    // False, with the message, when no data directory is set.
    bool dataDirectorySet();
    RegistrationOutcome registerSheet();
    RegistrationOutcome writeBack();
    bool laterThanLastEntry() const;
    // The questions asked before a sheet is registered; false when the user
    // keeps the sheet back.
    bool confirmUnfinishedGames();
    bool confirmRegisteredAgain();
    // Builds the sheet's new entry once; a sheet of more games than an entry
    // holds is refused with the access message.
    bool prepareEntry();

    ResultsContext state_;
    ui::Dialogs& dialogs_;
    InsertChooser chooser_;
    std::optional<ResultRecord> entry_;
    int addedAt_ = -1;
};

}  // namespace results
