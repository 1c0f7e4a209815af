#include <QFile>
#include <QList>
#include <QStringDecoder>
#include <limits>
#include <optional>

#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"
#include "sheet/SheetRebuild.h"

namespace {

using Kind = SheetFileError::Kind;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Lines of the file without their ends; CR LF, LF and CR all end a line.
QList<QByteArray> splitLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.append(bytes.mid(start));
    return lines;
}

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder("CP932");
    return decoder(bytes);
}

// Reads fields the way a comma-separated text reader does. Comma, double
// quote, blank and the line ends never occur inside a double-byte character
// of code page 932, so the fields can be cut apart byte by byte.
class FieldReader {
  public:
    explicit FieldReader(const QByteArray& bytes) : lines_(splitLines(bytes)) {}

    const SheetFileError& error() const { return error_; }

    // A text field: leading blanks skipped; up to a comma or the end of the
    // line, or in double quotes (a doubled quote standing for one).
    std::optional<QString> text(const QString& what) {
        if (!begin(what)) return std::nullopt;
        const QByteArray& l = lines_[line_];
        QByteArray value;
        if (pos_ < l.size() && l[pos_] == '"') {
            for (++pos_; pos_ < l.size(); ++pos_) {
                if (l[pos_] != '"') {
                    value += l[pos_];
                } else if (pos_ + 1 < l.size() && l[pos_ + 1] == '"') {
                    value += '"';
                    ++pos_;
                } else {
                    ++pos_;
                    break;
                }
            }
            // Anything between the closing quote and the next comma is dropped.
            while (pos_ < l.size() && l[pos_] != ',') ++pos_;
        } else {
            const qsizetype comma = l.indexOf(',', pos_);
            const qsizetype end = comma < 0 ? l.size() : comma;
            value = l.mid(pos_, end - pos_);
            pos_ = end;
        }
        finishValue();
        return decode(value);
    }

    // The rest of the current line, whole.
    std::optional<QString> wholeLine(const QString& what) {
        if (!ensureLine(what)) return std::nullopt;
        const QString value = decode(lines_[line_].mid(pos_));
        nextLine();
        return value;
    }

    // A whole number field from low to high; it ends at a blank, a comma or
    // the end of the line.
    std::optional<int> number(const QString& what, int low, int high) {
        if (!begin(what)) return std::nullopt;
        const QByteArray& l = lines_[line_];
        const int numberLine = line_ + 1;
        qsizetype end = pos_;
        while (end < l.size() && !isBlank(l[end]) && l[end] != ',') ++end;
        const QByteArray token = l.mid(pos_, end - pos_);
        pos_ = end;
        while (pos_ < l.size() && isBlank(l[pos_])) ++pos_;
        finishValue();
        bool ok = false;
        const qlonglong v =
            token.startsWith('+') ? token.mid(1).toLongLong(&ok) : token.toLongLong(&ok);
        if (!ok || token.isEmpty()) {
            fail(Kind::NotANumber, numberLine,
                 QStringLiteral("%1 is not a whole number: \"%2\"").arg(what, decode(token)));
            return std::nullopt;
        }
        if (v < low || v > high) {
            fail(Kind::OutOfRange, numberLine,
                 QStringLiteral("%1 must be %2 to %3, not %4").arg(what).arg(low).arg(high).arg(v));
            return std::nullopt;
        }
        return static_cast<int>(v);
    }

  private:
    bool ensureLine(const QString& what) {
        if (line_ < lines_.size()) return true;
        fail(Kind::EndsEarly, static_cast<int>(line_) + 1,
             QStringLiteral("the file ends before %1").arg(what));
        return false;
    }
    // Skips the blanks before a value.
    bool begin(const QString& what) {
        if (!ensureLine(what)) return false;
        const QByteArray& l = lines_[line_];
        while (pos_ < l.size() && isBlank(l[pos_])) ++pos_;
        return true;
    }
    // After a value: a comma keeps the reader on the line, the end of the line
    // moves it to the next one.
    void finishValue() {
        const QByteArray& l = lines_[line_];
        if (pos_ < l.size() && l[pos_] == ',') {
            ++pos_;
        } else if (pos_ >= l.size()) {
            nextLine();
        }
    }
    void nextLine() {
        ++line_;
        pos_ = 0;
    }
    void fail(Kind kind, int line, const QString& message) {
        if (error_.ok()) error_ = {kind, line, message};
    }

    QList<QByteArray> lines_;
    qsizetype line_ = 0;
    qsizetype pos_ = 0;
    SheetFileError error_;
};

constexpr int kInt16Min = std::numeric_limits<int16_t>::min();
constexpr int kInt16Max = std::numeric_limits<int16_t>::max();

bool readGame(FieldReader& in, const MarkCodes& codes, int g, SheetGame& game) {
    for (int i = 0; i < kHitCells; ++i) {
        const auto cell = in.text(QStringLiteral("game %1 hit cell %2").arg(g).arg(i));
        if (!cell) return false;
        game.HitCell[static_cast<size_t>(i)] = ConvertOldHitCell(*cell);
    }
    for (int i = 0; i < kThrowCells; ++i) {
        const auto cell = in.text(QStringLiteral("game %1 mark cell %2").arg(g).arg(i));
        if (!cell) return false;
        game.MarkCell[static_cast<size_t>(i)] = ConvertOldMarkCell(*cell, codes);
    }
    for (int box = 0; box < kPinBoxes; ++box) {
        for (int pin = 0; pin < kPins; ++pin) {
            const auto state = in.number(
                QStringLiteral("game %1 pin state of box %2 pin %3").arg(g).arg(box).arg(pin),
                kInt16Min, kInt16Max);
            if (!state) return false;
            game.pinState[static_cast<size_t>(pin)][static_cast<size_t>(box)] =
                static_cast<int16_t>(*state);
        }
    }
    return true;
}

bool readSheet(FieldReader& in, const MarkCodes& codes, SheetModel& sheet) {
    const auto year = in.number(QStringLiteral("the year"), kInt16Min, kInt16Max);
    if (!year) return false;
    const auto month = in.number(QStringLiteral("the month"), kInt16Min, kInt16Max);
    if (!month) return false;
    const auto day = in.number(QStringLiteral("the day"), kInt16Min, kInt16Max);
    if (!day) return false;
    const auto center = in.text(QStringLiteral("the centre"));
    if (!center) return false;
    const auto remarks = in.wholeLine(QStringLiteral("the remarks"));
    if (!remarks) return false;
    const auto games = in.number(QStringLiteral("the number of games"), 1, kMaxSheetGames);
    if (!games) return false;
    sheet.SheetDate = {*year, *month, static_cast<int16_t>(*day)};
    sheet.sheetCenter = *center;
    sheet.sheetRemarks = *remarks;
    sheet.currentGame = *games;
    for (int g = 1; g <= *games; ++g) {
        if (!readGame(in, codes, g, sheet.game(g))) return false;
    }
    return true;
}

}  // namespace

SheetFileError ReadSheetFile(const QByteArray& bytes, const MarkCodes& codes, SheetModel& sheet) {
    SheetModel loaded = sheet;
    loaded.clearEnteredGames();
    FieldReader in(bytes);
    if (!readSheet(in, codes, loaded)) return in.error();
    RebuildSheetFromGlyphs(loaded);
    sheet = std::move(loaded);
    return {};
}

SheetFileError LoadSheetFile(const QString& path, const MarkCodes& codes, SheetModel& sheet) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {Kind::CannotOpen, 0,
                QStringLiteral("cannot open the file: %1").arg(file.errorString())};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {Kind::CannotOpen, 0,
                QStringLiteral("cannot read the file: %1").arg(file.errorString())};
    }
    return ReadSheetFile(bytes, codes, sheet);
}
