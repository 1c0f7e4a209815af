#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "sheet/OldMarks.h"

class QIODevice;

namespace sheet {

struct SheetModel;
struct SheetDateValue;

// The score-sheet data file: code page 932 text with CR LF line ends.
//
//   line 1     year, month and day as numbers in print zones of 14 columns
//   line 2     the centre (a text field)
//   line 3     the remarks (read back as a whole line)
//   line 4     the number of games n
//   then for each game 1..n: 12 hit cells, 21 mark cells (text fields) and
//   110 pin states (number fields), box 0..10 and within each box pin 0..9.
//
// A text field is the text alone on its line; one that holds a comma or a
// double quote is written in double quotes with its quotes doubled, so that
// it reads back whole. A number field is a blank (or "-"), the digits and a
// blank. Pin counts and scores are not stored; loading rebuilds them from the
// glyphs.

// What went wrong while reading or writing a sheet file.
struct SheetFileError {
    enum class Kind {
        None,
        CannotOpen,   // the file could not be opened
        CannotWrite,  // writing or committing the file failed
        EndsEarly,    // the file ends before every field was read
        NotANumber,   // a number field holds something else
        OutOfRange,   // a number outside what the field allows
    };
    Kind kind = Kind::None;
    int line = 0;     // 1-based line the error concerns; 0 when no line applies
    QString message;  // the problem, without the file name or line

    bool ok() const { return kind == Kind::None; }
    // "FILE:LINE: message", or "FILE: message" when no line applies.
    QString describe(const QString& path) const;
};

// The largest sheet file read. A sheet of 40 games takes about 30 KB; the
// centre and the remarks are single lines of a text box.
inline constexpr qint64 kMaxSheetFileBytes = 1024 * 1024;

// The whole file for games 1 to currentGame of the sheet.
QByteArray sheetFileBytes(const SheetModel& sheet);
// Writes the file to the device; false when the device refused a write.
bool writeSheetFile(const SheetModel& sheet, QIODevice& device);
// Writes the file at path anew; the name always holds a whole file, the old
// or the new one (see safefile::replaceFile). The message says why it failed;
// with ok() it is empty, unless the file was saved and only syncing its
// folder failed afterwards.
SheetFileError SaveSheetFile(const SheetModel& sheet, const QString& path);

// Reads a sheet from the bytes of a file into sheet as the sheet's re-display
// does: games 1 to the current game are cleared first (later games keep their
// data, as clearing the sheet leaves them), every cell is converted from the
// old layout with the given codes, pin counts are rebuilt from the glyphs and
// every game is scored. A file that cannot be read whole leaves sheet
// untouched.
SheetFileError readSheetFile(const QByteArray& bytes, const MarkCodes& codes, SheetModel& sheet);
// The same from the file at path: only a regular file of at most
// kMaxSheetFileBytes is read (CannotOpen otherwise, before reading).
SheetFileError LoadSheetFile(const QString& path, const MarkCodes& codes, SheetModel& sheet);

// The name offered when a sheet is saved: "B", the last two characters of the
// year, month and day as two digits each, "0" (B0303140 for 2003-03-14).
QString suggestedSheetFileName(const SheetDateValue& date);
// A chosen name is saved to only when it contains ".dat" in lower case.
bool isSheetFileName(const QString& name);
// The filter of the save and open dialogs.
QString sheetFileFilter();
// Whether path is one of the results data files of the settings (the file in
// use, or a configured data-file name in the data directory): those share the
// sheet files' extension but are no sheets.
bool isResultsDataFile(const base::AppSettings& settings, const QString& path);
// The same test for many paths, the settings' files looked up once.
class ResultsDataFiles {
  public:
    explicit ResultsDataFiles(const base::AppSettings& settings);
    bool contains(const QString& path) const;

  private:
    struct Known {
        bool exists = false;
        QString canonical;
        QString absolute;
    };
    QList<Known> files_;
};

}  // namespace sheet
