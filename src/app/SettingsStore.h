#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The per-user settings store: application "Lanetally", group "Initial".
// Every value is text; an absent key reads as the empty text. Key names are
// matched without regard to case, whatever case the file holds them in.
//
// A settings file that is not a regular file, or is larger than
// kMaxSettingsFileBytes, is not read (a pipe would block, a device never
// end): every key then reads as absent, and nothing is written over it.
class SettingsStore {
  public:
    static constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

    // The user's store in the configuration folder.
    SettingsStore();
    // A store in the given INI file (tests, tools).
    explicit SettingsStore(const QString& iniPath);

    // False when the file is refused as above.
    bool usable() const { return settings_ != nullptr; }

    QString read(const QString& key) const;
    void write(const QString& key, const QString& value);
    void remove(const QString& key);
    QString fileName() const;

  private:
    QString actualKey(const QString& key) const;
    QString path_;
    std::unique_ptr<QSettings> settings_;
};
