#pragma once

#include <QDir>
#include <QString>
#include <array>
#include <cstdint>

namespace base {

// Default mark codes: Shift-JIS "Ｘ", "／" and "④" held as signed 16-bit values.
inline constexpr int kDefaultStrikeMarkCode = -32137;
inline constexpr int kDefaultSpareMarkCode = -32418;
inline constexpr int kDefaultSplitMarkCode = -30909;
inline constexpr int kDefaultMaxData = 1000;
inline constexpr int kCenterFieldWidth = 50;
inline constexpr int kMarkFieldWidth = 15;

// The path of a results data file: the data directory, a separator, the
// data-file name and ".dat". The settings name the file in use so, and the
// sheet's file commands tell a results file from a sheet file by it.
inline QString resultsDataFilePath(const QString& directory, const QString& fileName) {
    return directory + QDir::separator() + fileName + QStringLiteral(".dat");
}

// The settings in memory, as read at start-up and edited by the settings dialog.
struct AppSettings {
    int maxData = kDefaultMaxData;
    QString dataDirectory;
    QString startupDataDirectory;
    QString settingsDirectory;
    double strikeMarkCode = kDefaultStrikeMarkCode;
    double spareMarkCode = kDefaultSpareMarkCode;
    int16_t splitMarkCode = kDefaultSplitMarkCode;
    QString defaultCenter;
    QString settingsCenter;  // the centre the settings dialog shows
    bool multipleDataFiles = false;
    std::array<QString, 5> dataFileNames;
    int selectedDataFile = 0;
    QString currentDataFileName;
    QString dataFilePath;
    int initialClientWidth = 0;   // twips
    int initialClientHeight = 0;  // twips
};

}  // namespace base
