#include "app/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <functional>

#include "base/SafeFile.h"

namespace app {

namespace {
const QString kGroup = QStringLiteral("Initial");

// The INI file of this application in the user's configuration folder.
QString userSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Lanetally/Lanetally.ini");
}
}  // namespace

SettingsStore::SettingsStore() : path_(userSettingsPath()) {
    open();
}

SettingsStore::SettingsStore(const QString& iniPath) : path_(iniPath) {
    open();
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::open() {
    QByteArray bytes;
    const base::safefile::ReadResult read =
        base::safefile::readWholeFile(path_, kMaxSettingsFileBytes, &bytes);
    if (!read.ok() && !(read.failure == base::safefile::ReadFailure::Open && read.err == ENOENT)) {
        problem_ = base::safefile::failureLine(path_, read.describe());
        return;
    }
    if (!view(bytes)) problem_ = base::safefile::failureLine(path_, lastError_);
}

// Points the settings object at a scratch copy of `bytes`.
bool SettingsStore::view(const QByteArray& bytes) {
    view_.reset();
    if (!scratch_) {
        scratch_ = std::make_unique<QTemporaryDir>();
        if (!scratch_->isValid()) {
            lastError_ = QStringLiteral("cannot make a scratch folder: ") + scratch_->errorString();
            scratch_.reset();
            return false;
        }
    }
    const QString copy = scratch_->filePath(QStringLiteral("settings.ini"));
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        lastError_ = QStringLiteral("cannot make a scratch copy: ") + file.errorString();
        return false;
    }
    file.close();
    view_ = std::make_unique<QSettings>(copy, QSettings::IniFormat);
    bytes_ = bytes;
    return true;
}

bool SettingsStore::save(const std::function<void(QSettings&)>& change) {
    lastError_.clear();
    if (!view_) {
        lastError_ = problem_.isEmpty()
                         ? base::safefile::failureLine(path_, QStringLiteral("not read"))
                         : problem_;
        return false;
    }
    const QByteArray before = bytes_;
    change(*view_);
    view_->sync();
    QByteArray after;
    const base::safefile::ReadResult formatted =
        view_->status() == QSettings::NoError
            ? base::safefile::readWholeFile(view_->fileName(), kMaxSettingsFileBytes, &after)
            : base::safefile::ReadResult{base::safefile::ReadFailure::Read, EIO};
    if (!formatted.ok()) {
        lastError_ = base::safefile::failureLine(
            path_, QStringLiteral("cannot format the settings: ") + formatted.describe());
        view(before);
        return false;
    }
    // The first save makes the configuration folder.
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo::exists(folder)) QDir().mkpath(folder);
    const base::safefile::ReplaceResult saved = base::safefile::replaceFile(path_, after);
    if (!saved.replaced) {
        lastError_ = base::safefile::failureLine(path_, saved.error);
        view(before);
        return false;
    }
    bytes_ = after;
    // Saved; a later step that failed (the folder sync) is told, not hidden.
    if (!saved.ok) lastError_ = base::safefile::failureLine(path_, saved.error);
    return true;
}

QString SettingsStore::actualKey(const QString& group, const QString& key) const {
    if (!view_) return QString();
    view_->beginGroup(group);
    const QStringList keys = view_->childKeys();
    view_->endGroup();
    for (const QString& k : keys) {
        if (k.compare(key, Qt::CaseInsensitive) == 0) return k;
    }
    return QString();
}

QString SettingsStore::read(const QString& key) const {
    return read(kGroup, key);
}

QString SettingsStore::read(const QString& group, const QString& key) const {
    const QString k = actualKey(group, key);
    if (k.isEmpty()) return QString();
    view_->beginGroup(group);
    const QVariant v = view_->value(k);
    view_->endGroup();
    // A value holding commas comes back from the INI reader as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool SettingsStore::write(const QString& key, const QString& value) {
    QString k = actualKey(kGroup, key);
    if (k.isEmpty()) k = key;
    return save([&](QSettings& s) {
        s.beginGroup(kGroup);
        s.setValue(k, value);
        s.endGroup();
    });
}

bool SettingsStore::remove(const QString& key) {
    const QString k = actualKey(kGroup, key);
    if (k.isEmpty()) return true;
    return save([&](QSettings& s) {
        s.beginGroup(kGroup);
        s.remove(k);
        s.endGroup();
    });
}

bool SettingsStore::write(const QString& group, const QList<std::pair<QString, QString>>& values) {
    QList<std::pair<QString, QString>> actual;
    for (const auto& [key, value] : values) {
        const QString k = actualKey(group, key);
        actual.append({k.isEmpty() ? key : k, value});
    }
    return save([&](QSettings& s) {
        s.beginGroup(group);
        for (const auto& [key, value] : actual) {
            if (value.isNull())
                s.remove(key);
            else
                s.setValue(key, value);
        }
        s.endGroup();
    });
}

}  // namespace app
