#pragma once

#include <QString>
#include <array>
#include <cstdint>

// Default mark codes: Shift-JIS "Ｘ", "／" and "④" held as signed 16-bit values.
inline constexpr int kDefaultStrikeMarkCode = -32137;
inline constexpr int kDefaultSpareMarkCode = -32418;
inline constexpr int kDefaultSplitMarkCode = -30909;
inline constexpr int kDefaultMaxData = 1000;
inline constexpr int kCenterFieldWidth = 50;
inline constexpr int kMarkFieldWidth = 15;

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
