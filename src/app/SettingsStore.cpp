#include "app/SettingsStore.h"

namespace {
const QString kGroup = QStringLiteral("Initial");
}

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Lanetally"),
                                            QStringLiteral("Lanetally"))) {}

SettingsStore::SettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

QString SettingsStore::actualKey(const QString& key) const {
    settings_->beginGroup(kGroup);
    const QStringList keys = settings_->childKeys();
    settings_->endGroup();
    for (const QString& k : keys) {
        if (k.compare(key, Qt::CaseInsensitive) == 0) return k;
    }
    return QString();
}

QString SettingsStore::read(const QString& key) const {
    const QString k = actualKey(key);
    if (k.isEmpty()) return QString();
    settings_->beginGroup(kGroup);
    const QVariant v = settings_->value(k);
    settings_->endGroup();
    // A value holding commas comes back from the INI reader as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void SettingsStore::write(const QString& key, const QString& value) {
    QString k = actualKey(key);
    if (k.isEmpty()) k = key;
    settings_->beginGroup(kGroup);
    settings_->setValue(k, value);
    settings_->endGroup();
    settings_->sync();
}

void SettingsStore::remove(const QString& key) {
    const QString k = actualKey(key);
    if (k.isEmpty()) return;
    settings_->beginGroup(kGroup);
    settings_->remove(k);
    settings_->endGroup();
    settings_->sync();
}

QString SettingsStore::fileName() const { return settings_->fileName(); }
