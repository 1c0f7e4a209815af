#include "app/EnvRegistration.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "app/AppState.h"
#include "app/DisplaySettings.h"
#include "app/EnvRules.h"
#include "app/SettingsKeys.h"
#include "app/SettingsStore.h"

namespace app {

QString envtext::folderNotMade(const QString& folder, const QString& reason) {
    return QStringLiteral("データフォルダを作成できませんでした。\n") + folder +
           QStringLiteral("\n理由: ") + reason;
}

QString envtext::fileNotKept(const QString& file, const QString& reason) {
    return QStringLiteral("スコア記録ファイルの名前を変更できませんでした。\n") + file +
           QStringLiteral("\n理由: ") + reason + QStringLiteral("\n環境設定は変更していません。");
}

QString envtext::fileNotCopied(const QString& file, const QString& reason) {
    return QStringLiteral("スコア記録ファイルを新しいフォルダへコピーできませんでした。\n") + file +
           QStringLiteral("\n理由: ") + reason + QStringLiteral("\n環境設定は変更していません。");
}

QString envtext::fileKept(const QString& keptAs) {
    return QStringLiteral("スコア記録ファイルは消去せず、次の名前で残しました。\n") + keptAs;
}

namespace {

using envrules::MarkKind;

// The results file that a change of directory erases.
const QString kErasedFileName = QStringLiteral("Lanetall.dat");

QString systemReason(const std::error_code& error) {
    return QString::fromLocal8Bit(error.message().c_str());
}

// A new directory that does not exist yet is made; false (after saying why)
// when it cannot be.
bool makeDirectory(const QString& directory, ui::Dialogs& dialogs) {
    if (directory.isEmpty() || QFileInfo(directory).isDir()) return true;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(directory.toStdString()), error);
    if (!error && QFileInfo(directory).isDir()) return true;
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    dialogs.message(envtext::folderNotMade(directory, systemReason(error)), envtext::kFolderTitle,
                    ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
    return false;
}

// The erased results file is not deleted: it is renamed in its folder to
// "Lanetall.dat.erased-YYYYMMDD-HHMMSS", so that the bowler can still carry it
// into the new folder. The name taken, empty when there was no file; nullopt
// (after saying why) when the file could not be renamed.
std::optional<QString> putAside(const QString& folder, ui::Dialogs& dialogs) {
    const QString file = folder + QDir::separator() + kErasedFileName;
    if (!QFileInfo::exists(file)) return QString();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString keptAs = file + QStringLiteral(".erased-") + stamp;
    for (int n = 2; QFileInfo::exists(keptAs); ++n)
        keptAs = file + QStringLiteral(".erased-") + stamp + u'-' + QString::number(n);
    // rename(2): the file stays where it is, under its new name, or is not
    // touched at all.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(file.toStdString()),
                            std::filesystem::path(keptAs.toStdString()), error);
    if (error) {
        dialogs.message(envtext::fileNotKept(file, systemReason(error)), envtext::kEraseTitle,
                        ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
        return std::nullopt;
    }
    return keptAs;
}

// The store emptied together with the values the moving-average graph keeps.
void emptyResults(AppState& state) {
    state.results.clear();
    state.graph.HighGame = 0;
    state.graph.HighGameDate = results::StoredDate();
    state.graph.LowGame = 0;
    state.graph.LowGameDate = results::StoredDate();
    // The edits of the results grid went with the store; entries of the
    // sheet that are not registered yet still are not.
    state.PendingChanges = withGridEdits(state.PendingChanges, false);
}

// The bowler's history goes with a change of folder: the results file in use
// is copied into a new folder that has none, or merged into the one there,
// when the bowler says so. False when the copy failed: then nothing has
// changed.
bool carryResults(const QString& directory, AppState& state, ui::Dialogs& dialogs,
                  FolderChangeServices& folderChange) {
    const base::AppSettings& s = state.settings;
    const QString from = settingsrules::dataFilePath(s.settingsDirectory, s.currentDataFileName);
    const QString to = settingsrules::dataFilePath(directory, s.currentDataFileName);
    if (s.settingsDirectory.trimmed().isEmpty() || !QFileInfo(from).isFile()) return true;
    if (!QFileInfo::exists(to)) {
        if (dialogs.message(envtext::kCopyQuestion, envtext::kFolderTitle, ui::Buttons::YesNo,
                            ui::Icon::Question, ui::Answer::Yes) != ui::Answer::Yes)
            return true;
        const QString failed = folderChange.copyResults(from, to);
        if (failed.isEmpty()) return true;
        dialogs.message(envtext::fileNotCopied(from, failed), envtext::kFolderTitle,
                        ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
        return false;
    }
    if (dialogs.message(envtext::kMergeQuestion, envtext::kFolderTitle, ui::Buttons::YesNo,
                        ui::Icon::Question, ui::Answer::Yes) == ui::Answer::Yes)
        (void)folderChange.mergeResults(from, to);
    return true;
}

// A new directory. The old results file is erased only on Yes, and then
// only put aside under a dated name; a results file already in the new
// directory under the name in use is kept, the empty store is written only
// where there is none. Nothing is asked when there is no file to erase. False
// when the old file could not be put aside: then nothing has changed.
bool changeDirectory(const QString& directory, AppState& state, ui::Dialogs& dialogs,
                     FolderChangeServices& folderChange) {
    base::AppSettings& s = state.settings;
    if (!carryResults(directory, state, dialogs, folderChange)) return false;
    if (s.settingsDirectory.trimmed().isEmpty() ||
        !QFileInfo(s.settingsDirectory + QDir::separator() + kErasedFileName).isFile())
        return true;
    const ui::Answer answer =
        dialogs.message(s.settingsDirectory + envtext::kEraseQuestion, envtext::kEraseTitle,
                        ui::Buttons::YesNo, ui::Icon::Warning, ui::Answer::No);
    if (answer != ui::Answer::Yes) return true;

    const std::optional<QString> keptAs = putAside(s.settingsDirectory, dialogs);
    if (!keptAs) return false;
    if (!keptAs->isEmpty())
        dialogs.message(envtext::fileKept(*keptAs), envtext::kEraseTitle, ui::Buttons::Ok,
                        ui::Icon::Information, ui::Answer::Ok);
    emptyResults(state);
    s.dataFilePath = settingsrules::dataFilePath(directory, s.currentDataFileName);
    if (QFileInfo::exists(s.dataFilePath)) return true;
    // A directory that cannot be written is passed over, as any path error
    // of the sequence is.
    (void)folderChange.writeEmptyResults(s.dataFilePath, state.results);
    return true;
}

// Saves one key; false, after telling the user which file failed and why,
// when the settings file could not be written.
bool store(AppState& state, ui::Dialogs& dialogs, const QString& key, const QString& value,
           const QString& group = QString()) {
    const bool saved = group.isEmpty() ? state.settingsStore.write(key, value)
                                       : state.settingsStore.write(group, {{key, value}});
    if (saved) return true;
    dialogs.message(envtext::kSaveFailed + QStringLiteral("\n") + state.settingsStore.lastError(),
                    envtext::kSaveFailedTitle, ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
    return false;
}

struct MarkStep {
    MarkKind kind;
    const QString& title;
    const QString& text;
};

// One mark code: its text read as a code page 932 character. False when the
// code is refused (*saveFailed tells a settings file that could not be
// written).
bool registerMark(const MarkStep& step, const QString& boxText, AppState& state,
                  ui::Dialogs& dialogs, bool* saveFailed) {
    const double code = settingsrules::numericLiteral(boxText);
    int16_t split = 0;
    const bool valid = envrules::isValidMarkCode(step.kind, code) &&
                       (step.kind != MarkKind::Split || settingsrules::splitCode(code, &split));
    if (!valid) {
        dialogs.message(step.text, step.title, ui::Buttons::OkCancel, ui::Icon::Critical,
                        ui::Answer::Ok);
        return false;
    }
    if (!store(state, dialogs, envrules::markKey(step.kind),
               settingsrules::fixedField(boxText, base::kMarkFieldWidth))) {
        *saveFailed = true;
        return false;
    }
    base::AppSettings& s = state.settings;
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
                              FolderChangeServices& folderChange) {
    base::AppSettings& s = state.settings;
    EnvResult result;
    const auto save = [&](const QString& key, const QString& value) {
        return store(state, dialogs, key, value);
    };
    const auto failed = [&result]() {
        result.outcome = EnvOutcome::Failed;
        return result;
    };

    // Names the settings file will hand to the file system: an absolute
    // directory and plain file names.
    const QString problem =
        settingsrules::unsafeNameProblem(form.directory.trimmed(), form.dataFileNames);
    if (!problem.isEmpty()) {
        dialogs.message(envtext::kBadName + QStringLiteral("\n") + problem, envtext::kBadNameTitle,
                        ui::Buttons::Ok, ui::Icon::Critical, ui::Answer::Ok);
        result.outcome = EnvOutcome::InvalidName;
        return result;
    }

    // The directory: a new one moves the results file (see changeDirectory).
    const QString directory = form.directory.trimmed();
    result.directory = directory;
    // The directory offered on the first run is the application's own: it is
    // made when it is registered, so that results can be saved there.
    if (directory == settingsrules::defaultSettingsDirectory()) QDir().mkpath(directory);
    if (directory != s.settingsDirectory) {
        // Nothing changes unless the new directory is there and the old
        // results file, if it is to go, could be put aside.
        if (!makeDirectory(directory, dialogs) ||
            !changeDirectory(directory, state, dialogs, folderChange)) {
            result.outcome = EnvOutcome::Failed;
            return result;
        }
    }
    s.settingsDirectory = directory;
    s.dataDirectory = directory;
    s.dataFilePath = settingsrules::dataFilePath(directory, s.currentDataFileName);
    if (!save(settingskeys::DataDirectory.text(), directory)) return failed();

    // The mark codes: the first that does not read as a character ends the registration.
    const MarkStep strike{MarkKind::Strike, envtext::kStrikeTitle, envtext::kBadCode};
    const MarkStep spare{MarkKind::Spare, envtext::kSpareTitle, envtext::kBadSpareCode};
    const MarkStep split{MarkKind::Split, envtext::kSplitTitle, envtext::kBadCode};
    bool saveFailed = false;
    if (!registerMark(strike, form.strikeText, state, dialogs, &saveFailed)) {
        result.outcome = saveFailed ? EnvOutcome::Failed : EnvOutcome::InvalidStrike;
        return result;
    }
    if (!registerMark(spare, form.spareText, state, dialogs, &saveFailed)) {
        result.outcome = saveFailed ? EnvOutcome::Failed : EnvOutcome::InvalidSpare;
        return result;
    }
    if (!registerMark(split, form.splitText, state, dialogs, &saveFailed)) {
        result.outcome = saveFailed ? EnvOutcome::Failed : EnvOutcome::InvalidSplit;
        return result;
    }

    // The centre, offered to new sheets from now on.
    const QString center = settingsrules::fixedField(form.center, base::kCenterFieldWidth);
    if (!save(settingskeys::kCenterName.text(), center)) return failed();
    s.defaultCenter = settingsrules::centerName(center);
    s.settingsCenter = s.defaultCenter;

    // The data files: whether several are in use, and their names.
    s.multipleDataFiles = form.multipleDataFiles;
    s.dataFileNames = form.dataFileNames;
    if (!save(settingskeys::DataFiles.text(),
              form.multipleDataFiles ? QStringLiteral("True") : QStringLiteral("False")))
        return failed();
    for (int i = 0; i < 5; ++i) {
        if (!save(settingskeys::kDataFile[static_cast<size_t>(i)].text(),
                  form.dataFileNames[static_cast<size_t>(i)]))
            return failed();
    }

    // The zoom, used from the next start as the capacity is.
    const QString zoom = display::zoomStep(QString::number(form.zoom))
                             ? QString::number(form.zoom)
                             : QString();  // automatic: no key
    if (!store(state, dialogs, settingskeys::kZoom.text(), zoom, settingskeys::kZoom.groupText()))
        return failed();

    // The capacity, used from the next start.
    int maxData = 0;
    if (!capacity(form.capacityText, &maxData)) {
        result.outcome = EnvOutcome::Failed;
        return result;
    }
    if (maxData < kMinimumMaxData) {
        dialogs.message(envtext::kCapacityTooSmall, envtext::kCapacityTitle, ui::Buttons::OkCancel,
                        ui::Icon::Critical, ui::Answer::Ok);
        result.outcome = EnvOutcome::CapacityTooSmall;
        return result;
    }
    if (!save(settingskeys::MaxData.text(), QString::number(maxData))) return failed();
    dialogs.message(envtext::kRestart, envtext::kNoticeTitle, ui::Buttons::Ok, ui::Icon::Warning,
                    ui::Answer::Ok);
    result.outcome = EnvOutcome::Saved;
    return result;
}

}  // namespace app
