#include "app/EnvRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

#include "app/AppState.h"
#include "app/EnvRules.h"
#include "app/SettingsStore.h"

namespace {

using envrules::MarkKind;

// The results file that a change of directory erases.
const QString kErasedFileName = QStringLiteral("Lanetall.dat");

// The store emptied together with the values the moving-average graph keeps.
void emptyResults(AppState& state) {
    state.results.clear();
    state.graph.HighGame = 0;
    state.graph.HighGameDate = QDate();
    state.graph.LowGame = 0;
    state.graph.LowGameDate = QDate();
    // The edits of the results grid went with the store; entries of the
    // sheet that are not registered yet still are not.
    if (state.PendingChanges == GridEditsNotWritten) state.PendingChanges = NothingPending;
}

// Step 2: a new directory. The old results file is erased only on Yes; a
// results file already in the new directory under the name in use is kept,
// the empty store is written only where there is none.
void changeDirectory(const QString& directory, AppState& state, ui::Dialogs& dialogs,
                     const ResultsWriter& writeResults) {
    AppSettings& s = state.settings;
    const ui::Answer answer =
        dialogs.message(s.settingsDirectory + envtext::EraseQuestion, envtext::EraseTitle,
                        ui::Buttons::YesNo, ui::Icon::Warning);
    if (answer != ui::Answer::Yes) return;

    // A missing file is no error.
    QFile::remove(s.settingsDirectory + QDir::separator() + kErasedFileName);
    emptyResults(state);
    s.dataFilePath = settingsrules::dataFilePath(directory, s.currentDataFileName);
    if (QFileInfo::exists(s.dataFilePath)) return;
    // A directory that cannot be written is passed over, as any path error
    // of the sequence is.
    if (writeResults) writeResults(s.dataFilePath, state.results);
}

struct MarkStep {
    MarkKind kind;
    const QString& title;
    const QString& text;
};

// Steps 4 to 6: one mark code. False when the code is refused.
bool registerMark(const MarkStep& step, const QString& boxText, AppState& state,
                  ui::Dialogs& dialogs) {
    const double code = settingsrules::numericLiteral(boxText);
    int16_t split = 0;
    const bool valid = envrules::isValidMarkCode(step.kind, code) &&
                       (step.kind != MarkKind::Split || settingsrules::splitCode(code, &split));
    if (!valid) {
        dialogs.message(step.text, step.title, ui::Buttons::OkCancel, ui::Icon::Critical);
        return false;
    }
    state.settingsStore.write(envrules::markKey(step.kind),
                              settingsrules::fixedField(boxText, kMarkFieldWidth));
    AppSettings& s = state.settings;
    switch (step.kind) {
        case MarkKind::Strike:
            s.strikeMarkCode = code;
            break;
        case MarkKind::Spare:
            s.spareMarkCode = code;
            break;
        case MarkKind::Split:
            s.splitMarkCode = split;
            break;
    }
    return true;
}

// The whole number of the capacity box; false when it is not one that fits
// the store's 16-bit capacity.
bool capacity(const QString& text, int* out) {
    const double v = std::nearbyint(settingsrules::numericLiteral(text));
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace

EnvResult registerEnvironment(const EnvForm& form, AppState& state, ui::Dialogs& dialogs,
                              const ResultsWriter& writeResults) {
    AppSettings& s = state.settings;
    SettingsStore& store = state.settingsStore;
    EnvResult result;

    // 1-3: the directory.
    const QString directory = form.directory.trimmed();
    result.directory = directory;
    // The directory offered on the first run is the application's own: it is
    // made when it is registered, so that results can be saved there.
    if (directory == settingsrules::defaultSettingsDirectory()) QDir().mkpath(directory);
    if (directory != s.settingsDirectory) changeDirectory(directory, state, dialogs, writeResults);
    s.settingsDirectory = directory;
    s.dataDirectory = directory;
    s.dataFilePath = settingsrules::dataFilePath(directory, s.currentDataFileName);
    store.write(QStringLiteral("DataDirectry"), directory);

    // 4-6: the mark codes.
    const MarkStep strike{MarkKind::Strike, envtext::StrikeTitle, envtext::BadCode};
    const MarkStep spare{MarkKind::Spare, envtext::SpareTitle, envtext::BadSpareCode};
    const MarkStep split{MarkKind::Split, envtext::SplitTitle, envtext::BadCode};
    if (!registerMark(strike, form.strikeText, state, dialogs)) {
        result.outcome = EnvOutcome::InvalidStrike;
        return result;
    }
    if (!registerMark(spare, form.spareText, state, dialogs)) {
        result.outcome = EnvOutcome::InvalidSpare;
        return result;
    }
    if (!registerMark(split, form.splitText, state, dialogs)) {
        result.outcome = EnvOutcome::InvalidSplit;
        return result;
    }

    // 7: the centre, offered to new sheets from now on.
    const QString center = settingsrules::fixedField(form.center, kCenterFieldWidth);
    store.write(QStringLiteral("Center_Name"), center);
    s.defaultCenter = settingsrules::centerName(center);
    s.settingsCenter = s.defaultCenter;

    // 8: the data files.
    s.multipleDataFiles = form.multipleDataFiles;
    s.dataFileNames = form.dataFileNames;
    store.write(QStringLiteral("DataFiles"),
                form.multipleDataFiles ? QStringLiteral("True") : QStringLiteral("False"));
    for (int i = 0; i < 5; ++i)
        store.write(QStringLiteral("DataFile%1").arg(i),
                    form.dataFileNames[static_cast<size_t>(i)]);

    // 9: the capacity, used from the next start.
    int maxData = 0;
    if (!capacity(form.capacityText, &maxData)) {
        result.outcome = EnvOutcome::Failed;
        return result;
    }
    if (maxData < kMinimumMaxData) {
        dialogs.message(envtext::CapacityTooSmall, envtext::CapacityTitle, ui::Buttons::OkCancel,
                        ui::Icon::Critical);
        result.outcome = EnvOutcome::CapacityTooSmall;
        return result;
    }
    store.write(QStringLiteral("MaxData"), QString::number(maxData));
    dialogs.message(envtext::Restart, envtext::NoticeTitle, ui::Buttons::Ok, ui::Icon::Warning);
    result.outcome = EnvOutcome::Saved;
    return result;
}
