#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "exchange/ImportInput.h"
#include "results/ResultsStore.h"
#include "sheet/OldMarks.h"

namespace exchange {

// What a reader needs besides a file's bytes: the codes an older version
// wrote its marks with, for score sheets of the old layout.
struct ReadContext {
    sheet::MarkCodes codes;
};

// The bytes a writer made, or why it could not make them.
struct WriteResult {
    QByteArray bytes;
    QString error;  // empty when the bytes stand

    bool ok() const { return error.isEmpty(); }
};

// One file format the program reads results from or writes them to, for
// exchange with other programs and with earlier files of its own. Each format
// is one unit implementing this; the list of them (Formats.h) gives the file
// dialogs their filters and the import its recognition.
class Format {
  public:
    virtual ~Format() = default;

    // The format's short name, as the command line and the tests call it
    // ("sheet", "results", "results-csv", "csv", "xlsx").
    virtual QString name() const = 0;
    // Its filter for a file dialog: "成績CSV (*.csv)".
    virtual QString filter() const = 0;

    // Reading. A format that reads recognises its files by their content and
    // takes files of at most maxBytes().
    virtual bool canRead() const { return false; }
    virtual qint64 maxBytes() const { return 0; }
    virtual bool recognises(const QByteArray& bytes) const {
        (void)bytes;
        return false;
    }
    // The entries of a file of this format, in file order, each with the
    // file and the line it starts on; what cannot come in is refused with its
    // reason ("FILE:LINE" and reason() make the error text).
    virtual QList<importing::Input> read(const QString& file, const QByteArray& bytes,
                                         const ReadContext& context) const {
        (void)bytes;
        (void)context;
        return {importing::refusedFile(file, {importing::RefusalKind::Unreadable, 0,
                                              QStringLiteral("not read by this program")})};
    }

    // Writing. A format that writes is chosen by the ending of the name
    // written to (suffix(), without the dot).
    virtual bool canWrite() const { return false; }
    virtual QString suffix() const { return {}; }
    // The file's bytes for entries 0..RecordCount - 1 of `store`.
    virtual WriteResult write(const results::ResultsStore& store) const {
        (void)store;
        return {{}, QStringLiteral("not written by this program")};
    }
};

}  // namespace exchange
