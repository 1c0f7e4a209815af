#pragma once

#include <QString>
#include <array>

#include "base/AppSettings.h"

namespace app {

// The keys of the settings store (application "Lanetally", group "Initial"):
// each with the name it is stored under, the value an absent key stands for,
// and the rule its text is read by. Start-up, the settings dialog and its
// registration read and write the store through this one table.
namespace settingskeys {

enum class Rule {
    Capacity,      // a whole number 1..32767; anything else reads as the default
    Directory,     // a folder; empty: none configured (the settings dialog opens)
    MarkCode,      // a 15-character numeric literal; all blanks: not configured
                   // (start-up takes the default code and opens the dialog)
    CenterName,    // a 50-character field, cut at its first NUL
    Flag,          // "True" or anything else
    DataFileName,  // a name without extension; empty: the default name
};

struct Key {
    const char* name;
    const char* absentValue;
    Rule rule;

    QString text() const { return QString::fromLatin1(name); }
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

// Every key, in the order start-up reads them.
inline constexpr std::array<Key, 12> kAll{{MaxData, DataDirectory, StrikeMark, SpareMark, SplitMark,
                                           kCenterName, DataFiles, kDataFile[0], kDataFile[1],
                                           kDataFile[2], kDataFile[3], kDataFile[4]}};

}  // namespace settingskeys

}  // namespace app
