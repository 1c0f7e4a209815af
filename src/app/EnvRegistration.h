#pragma once

#include <QString>
#include <array>

#include "ui/Dialogs.h"

namespace results {
class ResultsStore;
}

namespace app {

struct AppState;

// What the settings dialog holds when "登録" is pressed.
struct EnvForm {
    QString directory;  // Env_Dir
    QString strikeText;
    QString spareText;
    QString splitText;
    QString center;
    bool multipleDataFiles = false;
    std::array<QString, 5> dataFileNames;
    QString capacityText;  // Text1
    // The zoom in percent, used from the next start; 0: automatic (the key
    // is removed).
    int zoom = 0;
};

// Where the sequence ended.
enum class EnvOutcome {
    Saved,             // every step done; the dialog closes
    InvalidStrike,     // stopped at the strike code
    InvalidSpare,      // stopped at the spare code
    InvalidSplit,      // stopped at the split code
    CapacityTooSmall,  // everything but the capacity saved
    InvalidName,       // a relative directory or a data-file name that is no plain name;
                       // nothing saved
    Failed,            // an unexpected failure (the settings file could not be
                       // written: the user was told) ended the sequence
};

struct EnvResult {
    EnvOutcome outcome = EnvOutcome::Failed;
    QString directory;  // the directory as registered, shown as the frame's caption
};

// What a change of the data folder does with the results file. The core
// writes and copies; the windows add the merge, which shows the import's list
// before anything is written.
class FolderChangeServices {
  public:
    virtual ~FolderChangeServices() = default;
    // Writes the empty store where the new folder has no results file; false
    // when the file could not be written.
    virtual bool writeEmptyResults(const QString& path, const results::ResultsStore& store);
    // Copies the results file `from`, and its backup, to `to` (a name where
    // no file is) through the safe save, under the new folder's lock. Empty
    // when done, else the reason.
    virtual QString copyResults(const QString& from, const QString& to);
    // Brings the entries of the results file `from` into the results file
    // `to` by the import's rules, its list shown before anything is written;
    // true when the file was written.
    virtual bool mergeResults(const QString& from, const QString& to) {
        (void)from;
        (void)to;
        return false;
    }
};

// The messages of the sequence.
namespace envtext {
inline const QString kEraseTitle = QStringLiteral("スコア記録ファイル消去確認");
inline const QString kEraseQuestion =
    QStringLiteral("にあるスコア記録ファイルを消去します\nよろしいですか？");
inline const QString kFolderTitle = QStringLiteral("データフォルダ");
inline const QString kCopyQuestion =
    QStringLiteral("これまでのスコア記録を新しいフォルダへコピーしますか？");
inline const QString kMergeQuestion = QStringLiteral(
    "新しいフォルダにもスコア記録ファイルがあります。\n"
    "これまでのスコア記録をそのファイルに取り込みますか？（取り込む前に一覧を表示します）");
// The results file could not be copied: the file and the reason.
QString fileNotCopied(const QString& file, const QString& reason);
// The new data folder could not be made: the folder and the system's reason.
QString folderNotMade(const QString& folder, const QString& reason);
// The old results file could not be put aside under its new name.
QString fileNotKept(const QString& file, const QString& reason);
// The old results file was kept under a new name instead of being deleted.
QString fileKept(const QString& keptAs);
inline const QString kStrikeTitle = QStringLiteral("外字コードエラー(ストライク)");
inline const QString kSpareTitle = QStringLiteral("外字コードエラー(スペア)");
inline const QString kSplitTitle = QStringLiteral("外字コードエラー(スプリット)");
inline const QString kBadCode = QStringLiteral("コードが不適当です指定しなおしてください");
inline const QString kBadSpareCode = QStringLiteral("コードが不適当です 指定しなおしてください");
inline const QString kNoticeTitle = QStringLiteral("ご注意");
inline const QString kRestart = QStringLiteral(
    "環境設定の変更を行った場合、一旦Lanetally　Managerを\n終了して、再起動してください");
inline const QString kCapacityTitle = QStringLiteral("保存成績データ数入力エラー");
inline const QString kCapacityTooSmall = QStringLiteral("100以上の値を指定してください。");
// The settings file could not be written; the file and the reason follow.
inline const QString kSaveFailedTitle = QStringLiteral("環境設定保存エラー");
inline const QString kSaveFailed = QStringLiteral("環境設定を保存できませんでした。");
// The settings file cannot be used (not a regular file, too large,
// unreadable); the file and the reason follow.
inline const QString kUnusableSettings =
    QStringLiteral("環境設定ファイルを使用できません。環境設定は保存されません。");
// A name that would reach outside the data folder; what is wrong follows.
inline const QString kBadNameTitle = QStringLiteral("データファイル名エラー");
inline const QString kBadName = QStringLiteral(
    "データディレクトリは絶対パスで、データファイル名はディレクトリや制御文字を含まない名前で指定し"
    "てください。");
}  // namespace envtext

// The smallest capacity the dialog stores.
inline constexpr int kMinimumMaxData = 100;

// Saves the settings dialog's values, step by step: the directory (made
// when it does not exist; the old results file offered to be copied into it,
// or merged into the one there; asking before the old results file is put
// aside under a dated name), the three mark codes, the centre, the data files
// and the capacity. A step that fails validation shows its message and ends
// the sequence; what the earlier steps saved stays saved.
EnvResult registerEnvironment(const EnvForm& form, AppState& state, ui::Dialogs& dialogs,
                              FolderChangeServices& folderChange);

}  // namespace app
