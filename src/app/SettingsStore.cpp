/*
 * Reads the INI file once, at construction, into an IniText and serves every read from that text.
 * Reads and writes first find the case the file already uses for a key through actualKey. Each
 * change is applied to a copy of the text, and the whole file is replaced with that copy. The copy
 * becomes the text in memory only after the file is in place, so a failed save leaves the text
 * matching the old file.
 */
#include "app/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <functional>

#include "app/SettingsKeys.h"
#include "base/SafeFile.h"

namespace app {

namespace {
const QString kGroup = QString::fromLatin1(settingskeys::kInitialGroup);

// The INI file of this application in the user's configuration folder.
QString userSettingsPath() {
    // GenericConfigLocation with a fixed subfolder and file name.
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
    // A missing file (open fails with ENOENT) is no problem: the store starts empty and usable,
    // and the first save creates the file. Any other failure records problem_ and leaves usable_
    // false.
    if (!read.ok() && !(read.failure == base::safefile::ReadFailure::Open && read.err == ENOENT)) {
        problem_ = base::safefile::failureLine(path_, read.describe());
        return;
    }
    text_ = IniText(bytes);
    usable_ = true;
}

bool SettingsStore::save(const std::function<void(IniText&)>& change) {
    lastError_.clear();
    if (!usable_) {
        // If problem_ is empty while the store is unusable, the text "not read" stands in its
        // place.
        lastError_ = problem_.isEmpty()
                         ? base::safefile::failureLine(path_, QStringLiteral("not read"))
                         : problem_;
        return false;
    }
    // The change is made on a copy, so text_ stays as the file holds it until the replace
    // succeeds.
    IniText after = text_;
    change(after);
    // The first save makes the configuration folder.
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo::exists(folder)) QDir().mkpath(folder);
    const base::safefile::ReplaceResult saved = base::safefile::replaceFile(path_, after.bytes());
    if (!saved.replaced) {
        // Both no space and an exceeded quota are reported as a full disk.
        if (saved.err == ENOSPC || saved.err == EDQUOT) {
            // The folder the new file was to be written in: the settings
            // file's own, or the one its link leads to.
            const QString real = QFileInfo(path_).canonicalFilePath();
            // canonicalFilePath is empty when the path does not exist yet, and then the path as
            // given is used.
            const QString where = QFileInfo(real.isEmpty() ? path_ : real).absolutePath();
            lastError_ =
                base::safefile::failureLine(path_, QStringLiteral("the disk is full: no room in %1")
                                                       .arg(QDir::toNativeSeparators(where)));
        } else {
            lastError_ = base::safefile::failureLine(path_, saved.error);
        }
        return false;
    }
    text_ = std::move(after);
    // Saved; a later step that failed (the folder sync) is told, not hidden.
    if (!saved.ok) lastError_ = base::safefile::failureLine(path_, saved.error);
    return true;
}

QString SettingsStore::actualKey(const QString& group, const QString& key) const {
    for (const QString& k : text_.keys(group)) {
        // The first case-insensitive match in keys() order wins when the file holds one name in
        // two cases.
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
    return text_.value(group, k).value_or(QString());
}

bool SettingsStore::write(const QString& key, const QString& value) {
    QString k = actualKey(kGroup, key);
    // A new key is written in the caller's case.
    if (k.isEmpty()) k = key;
    return save([&](IniText& t) { t.setValue(kGroup, k, value); });
}

bool SettingsStore::remove(const QString& key) {
    const QString k = actualKey(kGroup, key);
    // Removing an absent key succeeds without saving the file.
    if (k.isEmpty()) return true;
    return save([&](IniText& t) { t.remove(kGroup, k); });
}

bool SettingsStore::write(const QString& group, const QList<std::pair<QString, QString>>& values) {
    QList<std::pair<QString, QString>> actual;
    for (const auto& [key, value] : values) {
        const QString k = actualKey(group, key);
        // Names are resolved here, before save, because actualKey looks at text_ and not at the
        // copy being changed.
        actual.append({k.isEmpty() ? key : k, value});
    }
    return save([&](IniText& t) {
        for (const auto& [key, value] : actual) {
            // Only a null QString removes its key; an empty but non-null value is written as
            // empty.
            if (value.isNull())
                t.remove(group, key);
            else
                t.setValue(group, key, value);
        }
    });
}

}  // namespace app
