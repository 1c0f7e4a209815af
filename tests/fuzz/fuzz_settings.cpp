// The settings readers: the INI file through the settings store as start-up
// reads it, and the rules that turn stored texts into values.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

#include "app/AppSettings.h"
#include "app/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/lanetally-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/lanetally-fuzz-XXXXXX"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The stored texts, one by one.
    const QString text = QString::fromUtf8(bytes);
    bool isNumber = false;
    (void)app::settingsrules::numericLiteral(text, &isNumber);
    const app::settingsrules::MarkCodeReading mark = app::settingsrules::markCode(text);
    int16_t split = 0;
    if (!mark.blank) (void)app::settingsrules::splitCode(mark.value, &split);
    (void)app::settingsrules::maxData(text);
    (void)app::settingsrules::centerName(text);
    if (size >= 2) {
        bool decoded = false;
        (void)app::settingsrules::codePage932Character(data[0] << 8 | data[1], &decoded);
    }

    // The whole file as start-up reads it.
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(bytes);
    }
    const app::SettingsStore store(path);
    (void)readStartupSettings(store);
    return 0;
}
