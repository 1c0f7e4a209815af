#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "app/IniText.h"

namespace app {

// The per-user settings store: application "Lanetally", group "Initial".
// Every value is text; an absent key reads as the empty text. Key names are
// matched without regard to case, whatever case the file holds them in.
//
// The file is read once, within a bound (only a regular file of at most
// kMaxSettingsFileBytes, never blocking on a pipe), and every change writes
// it as a whole through the safe replace (see safefile::replaceFile), so
// that the settings file's name always holds the old or the new file whole.
// The text is read and changed in memory (see IniText, in the format of Qt's
// settings object): neither reading nor saving needs temporary space, and a
// save short of space says that the disk is full. A file that cannot be
// used is not written over: every key reads as absent, every write fails,
// and problem() says why.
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
    bool usable() const { return usable_; }
    // Why the file cannot be used: "PATH: REASON"; empty when it can.
    QString problem() const { return problem_; }

    QString read(const QString& key) const;
    // The same in another group of the file ("Display": the zoom and the main
    // window's place), beside "Initial".
    QString read(const QString& group, const QString& key) const;
    // Saves the file with the key set (or removed); false when the new file
    // is not in place, with lastError() saying why ("PATH: REASON"; on a full
    // disk "PATH: the disk is full: no room in FOLDER"). True with
    // lastError() set: saved, but a step after the replace (the folder sync)
    // failed.
    bool write(const QString& key, const QString& value);
    bool remove(const QString& key);
    // Saves the file once with every key of the group set (a null value
    // removes its key).
    bool write(const QString& group, const QList<std::pair<QString, QString>>& values);
    QString lastError() const { return lastError_; }
    QString fileName() const { return path_; }

  private:
    void open();
    bool save(const std::function<void(IniText&)>& change);
    QString actualKey(const QString& group, const QString& key) const;

    QString path_;
    IniText text_;  // what the file holds
    bool usable_ = false;
    QString problem_;
    QString lastError_;
};

}  // namespace app
