#include "app/SettingsStore.h"

#include <sys/stat.h>

#include <QFile>
#include <QStandardPaths>
#include <cerrno>

namespace {
const QString kGroup = QStringLiteral("Initial");

// The INI file QSettings uses for the user's store of this application.
QString userSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lanetally/Lanetally.ini");
}

// Whether the file at `path` may be handed to QSettings, which reads it whole
// and blocks on a pipe: a missing file or a regular one within the bound.
bool readableSettingsFile(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_size <= SettingsStore::kMaxSettingsFileBytes;
}
}  // namespace

SettingsStore::SettingsStore() : path_(userSettingsPath()) {
    if (readableSettingsFile(path_)) {
        settings_ =
            std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                        QStringLiteral("Lanetally"), QStringLiteral("Lanetally"));
        path_ = settings_->fileName();
    }
}

SettingsStore::SettingsStore(const QString& iniPath) : path_(iniPath) {
    if (readableSettingsFile(iniPath))
        settings_ = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

QString SettingsStore::actualKey(const QString& key) const {
    if (!settings_) return QString();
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
    if (!settings_) return;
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

QString SettingsStore::fileName() const {
    return settings_ ? settings_->fileName() : path_;
}
