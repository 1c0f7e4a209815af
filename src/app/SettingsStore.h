#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The per-user settings store: application "Lanetally", group "Initial".
// Every value is text; an absent key reads as the empty text. Key names are
// matched without regard to case, whatever case the file holds them in.
class SettingsStore {
public:
    // The user's store in the configuration folder.
    SettingsStore();
    // A store in the given INI file (tests, tools).
    explicit SettingsStore(const QString& iniPath);

    QString read(const QString& key) const;
    void write(const QString& key, const QString& value);
    void remove(const QString& key);
    QString fileName() const;

private:
    QString actualKey(const QString& key) const;
    std::unique_ptr<QSettings> settings_;
};
