#pragma once

#include <QByteArray>
#include <QList>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>

namespace app {

// The per-user settings store: application "Lanetally", group "Initial".
// Every value is text; an absent key reads as the empty text. Key names are
// matched without regard to case, whatever case the file holds them in.
//
// The file is read once, within a bound (only a regular file of at most
// kMaxSettingsFileBytes, never blocking on a pipe), and every change writes
// it as a whole through the safe replace (see safefile::replaceFile): Qt's
// settings object reads and formats the text in a private scratch copy, and
// the settings file's name always holds the old or the new file whole. A
// file that cannot be used is not written over: every key reads as absent,
// every write fails, and problem() says why.
class SettingsStore {
  public:
    static constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

    // The user's store in the configuration folder.
    SettingsStore();
    // A store in the given INI file (tests, tools).
    explicit SettingsStore(const QString& iniPath);
    ~SettingsStore();
    SettingsStore(SettingsStore&&) = default;

    // False when the file cannot be used (see problem()).
    bool usable() const { return view_ != nullptr; }
    // Why the file cannot be used: "PATH: REASON"; empty when it can.
    QString problem() const { return problem_; }

    QString read(const QString& key) const;
    // The same in another group of the file ("Display": the zoom and the main
    // window's place), beside "Initial".
    QString read(const QString& group, const QString& key) const;
    // Saves the file with the key set (or removed); false when the new file
    // is not in place, with lastError() saying why ("PATH: REASON"). True
    // with lastError() set: saved, but a step after the replace (the folder
    // sync) failed.
    bool write(const QString& key, const QString& value);
    bool remove(const QString& key);
    // Saves the file once with every key of the group set (a null value
    // removes its key).
    bool write(const QString& group, const QList<std::pair<QString, QString>>& values);
    QString lastError() const { return lastError_; }
    QString fileName() const { return path_; }

  private:
    void open();
    bool view(const QByteArray& bytes);
    bool save(const std::function<void(QSettings&)>& change);
    QString actualKey(const QString& group, const QString& key) const;

    QString path_;
    QByteArray bytes_;  // what the file holds
    QString problem_;
    QString lastError_;
    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<QSettings> view_;
};

}  // namespace app
