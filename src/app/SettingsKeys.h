#pragma once

#include <QString>
#include <array>

#include "base/AppSettings.h"

namespace app {

// The keys of the settings store (application "Lanetally"): each with the
// name it is stored under, the value an absent key stands for, the rule its
// text is read by and its group ("Initial": the start-up keys; "Display": the
// zoom and the main window's place). Start-up, the settings dialog, its
// registration and the display read and write the store through this one
// table.
namespace settingskeys {

inline constexpr const char* kInitialGroup = "Initial";
inline constexpr const char* kDisplayGroup = "Display";

enum class Rule {
    Capacity,      // a whole number 1..32767; anything else reads as the default
    Directory,     // a folder; empty: none configured (the settings dialog opens)
    MarkCode,      // a 15-character numeric literal; all blanks: not configured
                   // (start-up takes the default code and opens the dialog)
    CenterName,    // a 50-character field, cut at its first NUL
    Flag,          // "True" or anything else
    DataFileName,  // a name without extension; empty: the default name
    ZoomStep,      // a zoom step in percent (100, 125, ... 200); anything else: automatic
    Twips,         // a whole number of twips; the place is kept only when all four are
    Maximized,     // "True" in any case, blanks around it allowed; anything else is false
};

struct Key {
    const char* name;
    const char* absentValue;
    Rule rule;
    const char* group = kInitialGroup;

    QString text() const { return QString::fromLatin1(name); }
    QString groupText() const { return QString::fromLatin1(group); }
};

inline constexpr Key MaxData{"MaxData", "1000", Rule::Capacity};
inline constexpr Key DataDirectory{"DataDirectry", "", Rule::Directory};
// A mark key that is absent when the settings dialog refills its boxes is
// written with this text.
inline constexpr Key StrikeMark{"StrikeMark", "&HF041", Rule::MarkCode};
inline constexpr Key SpareMark{"SpareMark", "&H815E", Rule::MarkCode};
inline constexpr Key SplitMark{"SplitMark", "&HF042", Rule::MarkCode};
inline constexpr Key kCenterName{"Center_Name", "", Rule::CenterName};
inline constexpr Key DataFiles{"DataFiles", "False", Rule::Flag};
inline constexpr std::array<Key, 5> kDataFile{{
    {"DataFile0", "Lanetall", Rule::DataFileName},
    {"DataFile1", "Lanetall2", Rule::DataFileName},
    {"DataFile2", "Lanetall3", Rule::DataFileName},
    {"DataFile3", "Lanetall4", Rule::DataFileName},
    {"DataFile4", "Lanetall5", Rule::DataFileName},
}};

// Every key of the group "Initial", in the order start-up reads them.
inline constexpr std::array<Key, 12> kAll{{MaxData, DataDirectory, StrikeMark, SpareMark, SplitMark,
                                           kCenterName, DataFiles, kDataFile[0], kDataFile[1],
                                           kDataFile[2], kDataFile[3], kDataFile[4]}};

// How large the application is drawn and where its main window stands: its
// inner area in twips and whether it was maximised.
inline constexpr Key kZoom{"Zoom", "", Rule::ZoomStep, kDisplayGroup};
inline constexpr Key kWindowLeft{"WindowLeft", "", Rule::Twips, kDisplayGroup};
inline constexpr Key kWindowTop{"WindowTop", "", Rule::Twips, kDisplayGroup};
inline constexpr Key kWindowWidth{"WindowWidth", "", Rule::Twips, kDisplayGroup};
inline constexpr Key kWindowHeight{"WindowHeight", "", Rule::Twips, kDisplayGroup};
inline constexpr Key kWindowMaximized{"WindowMaximized", "False", Rule::Maximized, kDisplayGroup};

// The keys of the group "Display".
inline constexpr std::array<Key, 6> kDisplay{
    {kZoom, kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight, kWindowMaximized}};

}  // namespace settingskeys

}  // namespace app
