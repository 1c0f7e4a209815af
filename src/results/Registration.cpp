/*
 * Turns the current score sheet into one entry of the results file, or writes the results grid's
 * edits back, choosing between them through roleFor. Registering runs in a fixed order: check the
 * data directory, check the game count, build the entry, confirm unfinished games, lock the data
 * folder, reread the file, then append or insert the entry and write. entry_, addedAt_ and
 * RegistrationCancelled carry state from registerSheet into ConfirmAndAppend, AppendSheetEntry and
 * InsertSheetEntry. If the write fails, addedAt_ lets the added record be removed again.
 */
#include "results/Registration.h"

#include <QStringList>
#include <algorithm>

#include "base/FolderLock.h"
#include "base/Numbers.h"
#include "results/EntryOrder.h"
#include "results/ResultsError.h"
#include "results/ResultsFileOps.h"
#include "results/Statistics.h"
#include "ui/Dialogs.h"

namespace results {

// The count is put into the fixed text as a plain decimal number, so a sheet of 31 games reads
// "31" in the second sentence.
QString registrationmsg::tooManyGames(int games) {
    return QStringLiteral("登録できるのは1枚のシートにつき30ゲームまでです。\r\n") +
           QStringLiteral("このシートには") + QString::number(games) +
           QStringLiteral("ゲームあります。30ゲーム以下にしてから登録してください。");
}

// The numbers appear in the order given and are joined by ", ", so {3, 5} becomes "ゲーム 3, 5".
QString registrationmsg::unfinishedGames(const QList<int>& games) {
    QStringList numbers;
    for (int g : games) numbers << QString::number(g);
    return QStringLiteral("入力が終わっていないゲームがあります（ゲーム ") +
           numbers.join(QStringLiteral(", ")) + QStringLiteral("）。\nこのまま登録しますか？");
}

// The active screen wins over the pending work. On the Records screen, WriteBack is chosen even
// when sheet games are also waiting.
RegistrationRole roleFor(base::ScreenKind activeScreen, base::PendingChanges pending) {
    if (activeScreen == base::ScreenKind::Sheet) return RegistrationRole::RegisterSheet;
    if (activeScreen == base::ScreenKind::Records) return RegistrationRole::WriteBack;
    // Grid edits first: registering the sheet reads the file over them.
    if (hasGridEdits(pending)) return RegistrationRole::WriteBack;
    if (hasSheetEntries(pending)) return RegistrationRole::RegisterSheet;
    return RegistrationRole::Nothing;
}

Registration::Registration(ResultsContext state, ui::Dialogs& dialogs, InsertChooser chooser)
    : state_(state), dialogs_(dialogs), chooser_(std::move(chooser)) {}

// With nothing to write, the answer is Cancelled, the same outcome as a user's refusal.
RegistrationOutcome Registration::RegisterSheetGames(base::ScreenKind activeScreen) {
    switch (roleFor(activeScreen, state_.PendingChanges)) {
        case RegistrationRole::RegisterSheet:
            return registerSheetEntry();
        case RegistrationRole::WriteBack:
            return writeBackEdits();
        case RegistrationRole::Nothing:
            break;
    }
    return RegistrationOutcome::Cancelled;
}

// Only an OK button is offered, because there is nothing for the user to choose here.
bool Registration::dataDirectorySet() {
    // Without a data directory the results file would land in a folder the
    // user never chose.
    if (hasDataDirectory(state_)) return true;
    dialogs_.message(resultsmsg::kNoDataDirectory, ui::applicationTitle(), ui::Buttons::Ok,
                     ui::Icon::Warning, ui::Answer::Ok);
    return false;
}

RegistrationOutcome Registration::registerSheetEntry() {
    return dataDirectorySet() ? registerSheet() : RegistrationOutcome::NoDataDirectory;
}

RegistrationOutcome Registration::writeBackEdits() {
    return dataDirectorySet() ? writeBack() : RegistrationOutcome::NoDataDirectory;
}

// The confirmation defaults to OK. Any other answer returns before the file is touched.
RegistrationOutcome Registration::writeBack() {
    if (dialogs_.message(registrationmsg::kConfirmWriteBack,
                         registrationmsg::kConfirmWriteBackTitle, ui::Buttons::OkCancel,
                         ui::Icon::None, ui::Answer::Ok) != ui::Answer::Ok)
        return RegistrationOutcome::Cancelled;
    // The write takes the grid's edits; the sheet's entries are still not
    // registered.
    const bool sheetEntries = hasSheetEntries(state_.PendingChanges);
    if (!WriteResultsFile(state_, dialogs_)) return RegistrationOutcome::Failed;
    // The sheet-entries state read before the write is applied to PendingChanges again afterwards.
    state_.PendingChanges = withSheetEntries(state_.PendingChanges, sheetEntries);
    return RegistrationOutcome::Written;
}

// These members outlive a call, so each registration starts from "not cancelled" and "nothing
// added". The value -1 for addedAt_ is what keeps the rollback on a failed write from removing
// anything.
RegistrationOutcome Registration::registerSheet() {
    RegistrationCancelled = false;
    addedAt_ = -1;
    sheet::SheetModel& sheet = state_.sheet;
    if (sheet.currentGame <= 0) {
        // Either answer ends: an entry without games is not worth a write.
        dialogs_.message(registrationmsg::kNoGames, ui::applicationTitle(), ui::Buttons::OkCancel,
                         ui::Icon::Warning, ui::Answer::Ok);
        return RegistrationOutcome::NoGames;
    }
    // The totals are filled before newSheetEntry, because the entry is built from the sheet.
    fillSheetGameTotals(sheet);
    // An entry holds at most 30 games: refuse before anything is read or asked.
    entry_ = newSheetEntry(sheet);
    // entry_ keeps the built entry, so prepareEntry later reuses it rather than building it again.
    if (!entry_) {
        dialogs_.message(registrationmsg::tooManyGames(sheet.currentGame), ui::applicationTitle(),
                         ui::Buttons::Ok, ui::Icon::Warning, ui::Answer::Ok);
        return RegistrationOutcome::Refused;
    }

    // This is asked before the folder lock is taken and before the file is read.
    if (!confirmUnfinishedGames()) return RegistrationOutcome::Cancelled;

    // One writer at a time: from the read to the write, the data folder is
    // ours, so that no other program's entry is written over.
    base::FolderLock lock(dataFolderOf(state_.settings.dataFilePath));
    if (!lockDataFolder(lock, state_.settings.dataFilePath, dialogs_))
        return RegistrationOutcome::Failed;
    // The store is reloaded from the file here. The entry is therefore added to what the file
    // holds now, not to an earlier read.
    switch (ReadResultsFile(state_, dialogs_, base::ScreenKind::Sheet)) {
        case LoadOutcome::Failed:
        case LoadOutcome::Stopped:
            return RegistrationOutcome::Failed;
        case LoadOutcome::Created:
            // A new file: the sheet's entry goes in without a further question.
            if (!AppendSheetEntry()) return RegistrationOutcome::Failed;
            break;
        case LoadOutcome::Loaded:
            // The checks run in this order: the duplicate question, then the capacity, then the
            // placement.
            if (!confirmRegisteredAgain()) return RegistrationOutcome::Cancelled;
            if (!confirmRoomForEntry(state_.results, dialogs_)) return RegistrationOutcome::Failed;
            // A sheet dated after the last entry is appended. Any other sheet goes through the
            // position chooser. Both paths set RegistrationCancelled when the user backs out, and
            // that flag is what separates Cancelled from Failed here.
            if (laterThanLastEntry() ? !ConfirmAndAppend() : !InsertSheetEntry()) {
                return RegistrationCancelled ? RegistrationOutcome::Cancelled
                                             : RegistrationOutcome::Failed;
            }
            break;
    }
    if (RegistrationCancelled) return RegistrationOutcome::Cancelled;

    // A failed write leaves the file as it was. Removing the record at addedAt_ makes the store
    // match the file again.
    if (!WriteResultsFile(state_, dialogs_)) {
        // Not written: the store goes back to what the file holds.
        if (addedAt_ >= 0) state_.results.removeRecord(addedAt_);
        return RegistrationOutcome::Failed;
    }
    return RegistrationOutcome::Written;
}

// Every record is scanned with sameEntry. An empty store, or a negative RecordCount, gives false.
bool alreadyRegistered(const ResultsStore& store, const ResultRecord& entry) {
    for (int i = 0; i < store.RecordCount; ++i)
        if (sameEntry(store.at(i), entry)) return true;
    return false;
}

// The default answer is Cancel, so simply confirming the dialog keeps the sheet back.
bool Registration::confirmUnfinishedGames() {
    const QList<int> unfinished = unfinishedGames(state_.sheet);
    if (unfinished.isEmpty()) return true;
    return dialogs_.message(registrationmsg::unfinishedGames(unfinished),
                            registrationmsg::kConfirmAppendTitle, ui::Buttons::OkCancel,
                            ui::Icon::Warning, ui::Answer::Cancel) == ui::Answer::Ok;
}

// The same games on the same date: most likely the sheet was registered
// before, and a second entry would count every game twice.
bool Registration::confirmRegisteredAgain() {
    // The default answer is No, so only an explicit Yes registers the same games a second time.
    if (!alreadyRegistered(state_.results, *entry_)) return true;
    return dialogs_.message(registrationmsg::kAlreadyRegistered,
                            registrationmsg::kConfirmAppendTitle, ui::Buttons::YesNo,
                            ui::Icon::Warning, ui::Answer::No) == ui::Answer::Yes;
}

// An empty store counts as "later", so the first entry is appended. The comparison is strict: a
// sheet dated the same day as the last entry is not later and goes through InsertSheetEntry.
bool Registration::laterThanLastEntry() const {
    const ResultsStore& store = state_.results;
    if (store.RecordCount <= 0) return true;
    const ResultRecord& last = store.at(store.RecordCount - 1);
    const sheet::SheetDateValue& date = state_.sheet.SheetDate;
    return entryDate(date.year, date.month, date.day) > entryDate(last);
}

bool Registration::ConfirmAndAppend() {
    if (dialogs_.message(registrationmsg::kConfirmAppend, registrationmsg::kConfirmAppendTitle,
                         ui::Buttons::OkCancel, ui::Icon::None, ui::Answer::Ok) != ui::Answer::Ok) {
        RegistrationCancelled = true;
        return false;
    }
    return AppendSheetEntry();
}

// AppendSheetEntry and InsertSheetEntry are public and can run without registerSheet, so the entry
// is built here when registerSheet has not built it. On a failed build, entry_ stays empty.
bool Registration::prepareEntry() {
    if (!entry_) entry_ = newSheetEntry(state_.sheet);
    if (entry_) return true;
    dialogs_.message(registrationmsg::tooManyGames(state_.sheet.currentGame),
                     ui::applicationTitle(), ui::Buttons::Ok, ui::Icon::Warning, ui::Answer::Ok);
    return false;
}

// Capacity is checked again here because the Created path and direct callers skip the check in
// registerSheet. addedAt_ becomes the new last index.
bool Registration::AppendSheetEntry() {
    if (!prepareEntry()) return false;
    ResultsStore& store = state_.results;
    if (!confirmRoomForEntry(store, dialogs_) || !store.appendRecord(*entry_)) return false;
    addedAt_ = store.RecordCount - 1;
    return true;
}

// InsertPosition and SameMonthEnd are published from the range found for the sheet's year and
// month. InsertPosition is then overwritten by the user's choice. Without a chooser, the call
// counts as cancelled.
bool Registration::InsertSheetEntry() {
    if (!prepareEntry()) return false;
    ResultsStore& store = state_.results;
    const sheet::SheetDateValue& date = state_.sheet.SheetDate;
    const InsertRange range = findInsertRange(store, date.year, date.month);
    InsertPosition = range.InsertPosition;
    SameMonthEnd = range.SameMonthEnd;

    const std::optional<int> chosen = chooser_ ? chooser_(store, range) : std::nullopt;
    // A choice outside the listed rows (past the end of the store) counts as
    // no choice.
    if (!chosen || *chosen < range.InsertPosition || *chosen > store.RecordCount) {
        RegistrationCancelled = true;
        return false;
    }
    InsertPosition = *chosen;
    if (!confirmRoomForEntry(store, dialogs_) || !store.insertRecord(InsertPosition, *entry_))
        return false;
    // This index is used for the rollback in registerSheet if the write that follows fails.
    addedAt_ = InsertPosition;
    return true;
}

}  // namespace results
