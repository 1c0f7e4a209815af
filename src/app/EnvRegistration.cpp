#include "app/EnvRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

#include "app/AppState.h"
#include "app/EnvRules.h"
#include "app/SettingsKeys.h"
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
    if (state.PendingChanges == PendingChanges::GridEditsNotWritten)
        state.PendingChanges = PendingChanges::Nothing;
}

// A new directory. The old results file is erased only on Yes; a
// results file already in the new directory under the name in use is kept,
// the empty store is written only where there is none.
void changeDirectory(const QString& directory, AppState& state, ui::Dialogs& dialogs,
                     const ResultsWriter& writeResults) {
    AppSettings& s = state.settings;
    const ui::Answer answer =
        dialogs.message(s.settingsDirectory + envtext::EraseQuestion, envtext::EraseTitle,
                        ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No);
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

// One mark code: its text read as a code page 932 character. False when the
// code is refused.
bool registerMark(const MarkStep& step, const QString& boxText, AppState& state,
                  ui::Dialogs& dialogs) {
    const double code = settingsrules::numericLiteral(boxText);
    int16_t split = 0;
    const bool valid = envrules::isValidMarkCode(step.kind, code) &&
                       (step.kind != MarkKind::Split || settingsrules::splitCode(code, &split));
    if (!valid) {
        dialogs.message(step.text, step.title, ui::Buttons::OkCancel, ui::Icon::Critical,
                        ui::Answer::Ok);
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

    // The directory: a new one moves the results file (see changeDirectory).
    const QString directory = form.directory.trimmed();
    result.directory = directory;
    // The directory offered on the first run is the application's own: it is
    // made when it is registered, so that results can be saved there.
    if (directory == settingsrules::defaultSettingsDirectory()) QDir().mkpath(directory);
    if (directory != s.settingsDirectory) changeDirectory(directory, state, dialogs, writeResults);
    s.settingsDirectory = directory;
    s.dataDirectory = directory;
    s.dataFilePath = settingsrules::dataFilePath(directory, s.currentDataFileName);
    store.write(settingskeys::DataDirectory.text(), directory);

    // The mark codes: the first that does not read as a character ends the registration.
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

    // The centre, offered to new sheets from now on.
    const QString center = settingsrules::fixedField(form.center, kCenterFieldWidth);
    store.write(settingskeys::CenterName.text(), center);
    s.defaultCenter = settingsrules::centerName(center);
    s.settingsCenter = s.defaultCenter;

    // The data files: whether several are in use, and their names.
    s.multipleDataFiles = form.multipleDataFiles;
    s.dataFileNames = form.dataFileNames;
    store.write(settingskeys::DataFiles.text(),
                form.multipleDataFiles ? QStringLiteral("True") : QStringLiteral("False"));
    for (int i = 0; i < 5; ++i)
        store.write(settingskeys::DataFile[static_cast<size_t>(i)].text(),
                    form.dataFileNames[static_cast<size_t>(i)]);

    // The capacity, used from the next start.
    int maxData = 0;
    if (!capacity(form.capacityText, &maxData)) {
        result.outcome = EnvOutcome::Failed;
        return result;
    }
    if (maxData < kMinimumMaxData) {
        dialogs.message(envtext::CapacityTooSmall, envtext::CapacityTitle, ui::Buttons::OkCancel,
                        ui::Icon::Critical, ui::Answer::Ok);
        result.outcome = EnvOutcome::CapacityTooSmall;
        return result;
    }
    store.write(settingskeys::MaxData.text(), QString::number(maxData));
    dialogs.message(envtext::Restart, envtext::NoticeTitle, ui::Buttons::Ok, ui::Icon::Warning,
                    ui::Answer::Ok);
    result.outcome = EnvOutcome::Saved;
    return result;
}
