#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>

#include "results/ResultsStore.h"

namespace exchange {

// What an import reads from its files: entries, each with the place it came
// from, or the reason one cannot come in.
namespace importing {

// Why an input cannot come in, with the values its reason names. The
// command line prints reason(); a window words it from the kind and values.
enum class RefusalKind {
    None,
    Unreadable,        // text: why the file cannot be read
    NotASheet,         // number: the sheet file's line, 0 for the whole file; text: why
    TooLarge,          // number: the largest sheet file, in bytes
    NoGames,           // a sheet without games
    TooManyGames,      // number: the sheet's games
    NotADate,          // text: the field as written
    NoScores,          // a CSV line without scores
    TooManyScores,     // number: the line's scores
    BadScore,          // number: the score's place (1-based); text: the field
    StoreFull,         // number: the capacity
    NotResultsData,    // number: the results file's line; text: why
    FileTooLarge,      // number: the largest file of its format, in bytes; text: the format
    UnclosedQuote,     // a quoted CSV field runs to the end of the file
    BadValue,          // name: the column; text: the field; low, high: the range
    ScoreBeyondGames,  // name: the score's column; number: the entry's games
    ExtraFields,       // number: the fields of the row; high: the fields the heading names
};
struct Refusal {
    Refusal(RefusalKind kind = RefusalKind::None, int number = 0, QString text = {},
            QString name = {}, int low = 0, int high = 0)
        : kind(kind),
          number(number),
          text(std::move(text)),
          name(std::move(name)),
          low(low),
          high(high) {}

    RefusalKind kind = RefusalKind::None;
    int number = 0;
    QString text;
    QString name;
    int low = 0;
    int high = 0;

    // The reason as the command line prints it ("no scores", "not a date
    // (YYYY-MM-DD or YYYY/MM/DD): "2003-13-01"", ...); empty for None.
    QString reason() const;
};

// One entry to bring in, or the reason it cannot come in.
struct Input {
    QString file;
    int line = 0;     // the line the entry starts on (1-based); 0 for a whole file
    Refusal refusal;  // why it is refused; kind None when it is not
    results::ResultRecord entry{};

    bool refused() const { return refusal.kind != RefusalKind::None; }
    QString reason() const { return refusal.reason(); }
    // "FILE" or "FILE:LINE".
    QString where() const;
};

// The one input of a whole file that is refused.
Input refusedFile(const QString& file, Refusal refusal);

}  // namespace importing

}  // namespace exchange

// Moved as their bytes when a list of them grows.
Q_DECLARE_TYPEINFO(exchange::importing::Refusal, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(exchange::importing::Input, Q_RELOCATABLE_TYPE);
