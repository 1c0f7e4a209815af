#pragma once

#include <QString>

namespace results {

// Why reading or writing the results file failed.
enum class ResultsError {
    None,
    InvalidName,         // the name is not a valid file name
    NotFound,            // the file does not exist (its folder does)
    DeviceNotAvailable,  // the device is not available
    DriveNotReady,       // the drive (medium) is not ready
    PathOrAccess,        // the folder does not exist, or access was refused
    Malformed,           // a marker line other than "\" or "&" where one is due
    Unreadable,          // cut off, text where a number stands, too many games, read error
    NoAccess,            // the file could not be written (or restored)
    StoreFull,           // the entries would not all fit within MaxData
};

// Where and why a read failed: `line` counts from 1 (0 when not tied to a
// line); `detail` says it in plain words for logs and the command line.
struct ResultsProblem {
    ResultsError error = ResultsError::None;
    int line = 0;
    QString detail;

    bool ok() const { return error == ResultsError::None; }
};

namespace resultsmsg {
inline const QString kInvalidName = QStringLiteral("データファイル名が無効です.");
inline const QString kMissing = QStringLiteral("データファイルがありません。新規に作成しますか？");
// The file is missing but its backup is there: the file was lost, not never
// made, so the backup is offered instead of a new, empty file.
inline const QString kMissingWithBackup = QStringLiteral(
    "データファイルがありません。バックアップファイルがあります。\r\n"
    "バックアップファイルから復元しますか？");
inline const QString kDeviceNotAvailable = QStringLiteral("デバイスの準備ができていません.");
inline const QString kDriveNotReady = QStringLiteral("ドライブの準備ができていません.");
inline const QString kPathOrAccess = QStringLiteral("データファイルが見つかりませんでした.");
inline const QString kMalformed =
    QStringLiteral("データファイル読み込みエラーです. 継続できません.");
inline const QString kUnreadable = QStringLiteral("エラーです. 継続できません.");
inline const QString kNoAccess = QStringLiteral("データファイルにアクセスできません。");
inline const QString kReadOverCapacity = QStringLiteral(
    "保存されているデータ数が、指定の最大データ数を超過します。\r\n"
    "環境設定で[保存成績データ数上限値]の値を変更してください。");
inline const QString kWriteOverCapacity = QStringLiteral(
    "保存しようとするデータ数が、指定の最大データ数を超過します。\r\n"
    "環境設定で[保存成績データ数上限値]の値を変更してください。");
inline const QString kChangedSinceRead = QStringLiteral(
    "データファイルが読み込み後に変更されたため、更新できません。\r\n"
    "編集結果はまだ保存されていません。");
// No data directory is set: the results file has no folder the user chose,
// so nothing is read, written or restored until one is set.
// The folder has no results file (a screen that shows results opens): what
// to do follows the file's path.
inline const QString kNoResultsFile = QStringLiteral("成績データファイルがありません。");
inline const QString kNoResultsFileHelp = QStringLiteral(
    "スコアシートの「成績データ登録」で成績を登録するか、"
    "「作業(W)」→「データ取り込み…」で成績を取り込んでください。");
inline const QString kNoDataDirectory = QStringLiteral(
    "データディレクトリが設定されていません。\r\n"
    "環境設定でデータディレクトリを設定してください。");
// The new file is in place, but a step after it failed: the work is saved.
inline const QString kSavedFolderNotSynced = QStringLiteral(
    "データファイルは保存しましたが、フォルダーへの書き込みを確定できませんでした。");
inline const QString kSavedWithoutBackup =
    QStringLiteral("データファイルは保存しましたが、バックアップファイルを作成できませんでした。");
// Another copy of the program (or a command-line writer) holds the data
// folder's lock.
inline const QString kBusy = QStringLiteral(
    "他のプログラムがデータファイルを更新中です。しばらくしてからやり直してください。");
inline const QString kConfirmRestore =
    QStringLiteral("バックアップしてあるデータファイルを復元します。");
}  // namespace resultsmsg

// The message the user sees for a failure; empty for None and NotFound (the
// missing file is a question, asked by the reader).
QString resultsErrorMessage(ResultsError error);

}  // namespace results
