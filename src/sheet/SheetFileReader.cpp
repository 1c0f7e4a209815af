#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "base/Excerpt.h"
#include "base/SafeFile.h"
#include "sheet/OldMarks.h"
#include "sheet/SheetFile.h"
#include "sheet/SheetModel.h"
#include "sheet/SheetRebuild.h"

namespace sheet {

namespace {

using Kind = SheetFileError::Kind;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// What a field is, for the message of a read that fails there: "game %1 mark
// cell %2" and its numbers. The text is built only when a message needs it.
struct FieldName {
    FieldName(const char* p, int a = -1, int b = -1, int c = -1) : pattern(p), numbers{a, b, c} {}
    const char* pattern;
    std::array<int, 3> numbers;

    QString text() const {
        QString t = QString::fromLatin1(pattern);
        for (const int n : numbers) {
            if (n >= 0) t = t.arg(n);
        }
        return t;
    }
};

// Text of code page 932. The text of a file is mostly plain ASCII, which
// needs no converter; the rest goes through one converter for the whole read.
class Cp932Text {
  public:
    QString operator()(std::string_view bytes) {
        const auto size = static_cast<qsizetype>(bytes.size());
        bool ascii = true;
        for (const char c : bytes) ascii &= static_cast<unsigned char>(c) < 0x80;
        if (ascii) return QString::fromLatin1(bytes.data(), size);
        decoder_.resetState();
        return decoder_(QByteArrayView(bytes.data(), size));
    }

  private:
    QStringDecoder decoder_{"CP932"};
};

// The lines of the file, one at a time, without their ends; CR LF, LF and CR
// all end a line, and a last line needs no end. Only the current line is
// looked at: nothing is split up front.
class LineCursor {
  public:
    explicit LineCursor(const QByteArray& bytes) : data_(bytes.constData()), size_(bytes.size()) {
        load();
    }

    // Whether there is a current line (false past the last one).
    bool atLine() const { return start_ < size_; }
    // The current line (empty past the last one).
    std::string_view line() const {
        return std::string_view(data_ + start_, static_cast<std::size_t>(end_ - start_));
    }
    // The 0-based number of the current line.
    qsizetype index() const { return index_; }

    void next() {
        start_ = next_;
        ++index_;
        load();
    }

  private:
    void load() {
        end_ = start_;
        while (end_ < size_ && data_[end_] != '\r' && data_[end_] != '\n') ++end_;
        next_ = end_;
        if (next_ < size_) {
            if (data_[next_] == '\r' && next_ + 1 < size_ && data_[next_ + 1] == '\n') ++next_;
            ++next_;
        }
    }

    const char* data_;
    qsizetype size_;
    qsizetype start_ = 0;
    qsizetype end_ = 0;
    qsizetype next_ = 0;
    qsizetype index_ = 0;
};

// Reads fields the way a comma-separated text reader does. Comma, double
// quote, blank and the line ends never occur inside a double-byte character
// of code page 932, so the fields can be cut apart byte by byte.
class FieldReader {
  public:
    explicit FieldReader(const QByteArray& bytes) : lines_(bytes) {}

    const SheetFileError& error() const { return error_; }

    // A text field: leading blanks skipped; up to a comma or the end of the
    // line, or in double quotes (a doubled quote standing for one).
    std::optional<QString> text(const FieldName& what) {
        if (!begin(what)) return std::nullopt;
        const std::string_view l = lines_.line();
        const auto size = static_cast<qsizetype>(l.size());
        QByteArray value;
        if (pos_ < size && l[pos_] == '"') {
            for (++pos_; pos_ < size; ++pos_) {
                if (l[pos_] != '"') {
                    value += l[pos_];
                } else if (pos_ + 1 < size && l[pos_ + 1] == '"') {
                    value += '"';
                    ++pos_;
                } else {
                    ++pos_;
                    break;
                }
            }
            // Anything between the closing quote and the next comma is dropped.
            while (pos_ < size && l[pos_] != ',') ++pos_;
        } else {
            const std::size_t comma = l.find(',', static_cast<std::size_t>(pos_));
            const qsizetype end = comma == std::string_view::npos ? size : qsizetype(comma);
            value = QByteArray(l.data() + pos_, end - pos_);
            pos_ = end;
        }
        finishValue();
        return decode_(std::string_view(value.constData(), static_cast<std::size_t>(value.size())));
    }

    // The rest of the current line, whole.
    std::optional<QString> wholeLine(const FieldName& what) {
        if (!ensureLine(what)) return std::nullopt;
        const QString value = decode_(lines_.line().substr(static_cast<std::size_t>(pos_)));
        nextLine();
        return value;
    }

    // A whole number field from low to high; it ends at a blank, a comma or
    // the end of the line.
    std::optional<int> number(const FieldName& what, int low, int high) {
        if (!begin(what)) return std::nullopt;
        const std::string_view l = lines_.line();
        const auto size = static_cast<qsizetype>(l.size());
        const int numberLine = static_cast<int>(lines_.index()) + 1;
        qsizetype end = pos_;
        while (end < size && !isBlank(l[end]) && l[end] != ',') ++end;
        const std::string_view token =
            l.substr(static_cast<std::size_t>(pos_), static_cast<std::size_t>(end - pos_));
        pos_ = end;
        while (pos_ < size && isBlank(l[pos_])) ++pos_;
        finishValue();
        bool ok = false;
        const std::string_view digits =
            !token.empty() && token.front() == '+' ? token.substr(1) : token;
        // A control character (a NUL, say) inside the token is no number:
        // Qt's conversion would stop at a NUL and take the digits before it.
        const bool control = std::any_of(digits.begin(), digits.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        });
        const qlonglong v =
            QByteArray(digits.data(), static_cast<qsizetype>(digits.size())).toLongLong(&ok);
        if (!ok || control || token.empty()) {
            // Enough of the value for the excerpt, whatever its length.
            const QString shown = decode_(token.substr(0, 4 * base::kExcerptLength));
            fail(Kind::NotANumber, numberLine,
                 QStringLiteral("%1 is not a whole number: \"%2\"")
                     .arg(what.text(), base::excerptOfText(shown)));
            return std::nullopt;
        }
        if (v < low || v > high) {
            fail(Kind::OutOfRange, numberLine,
                 QStringLiteral("%1 must be %2 to %3, not %4")
                     .arg(what.text())
                     .arg(low)
                     .arg(high)
                     .arg(v));
            return std::nullopt;
        }
        return static_cast<int>(v);
    }

  private:
    bool ensureLine(const FieldName& what) {
        if (lines_.atLine()) return true;
        fail(Kind::EndsEarly, static_cast<int>(lines_.index()) + 1,
             QStringLiteral("the file ends before %1").arg(what.text()));
        return false;
    }
    // Skips the blanks before a value.
    bool begin(const FieldName& what) {
        if (!ensureLine(what)) return false;
        const std::string_view l = lines_.line();
        while (pos_ < static_cast<qsizetype>(l.size()) && isBlank(l[pos_])) ++pos_;
        return true;
    }
    // After a value: a comma keeps the reader on the line, the end of the line
    // moves it to the next one.
    void finishValue() {
        const std::string_view l = lines_.line();
        if (pos_ < static_cast<qsizetype>(l.size()) && l[pos_] == ',') {
            ++pos_;
        } else if (pos_ >= static_cast<qsizetype>(l.size())) {
            nextLine();
        }
    }
    void nextLine() {
        lines_.next();
        pos_ = 0;
    }
    void fail(Kind kind, int line, const QString& message) {
        if (error_.ok()) error_ = {kind, line, message};
    }

    LineCursor lines_;
    Cp932Text decode_;
    qsizetype pos_ = 0;
    SheetFileError error_;
};

constexpr int kInt16Min = std::numeric_limits<int16_t>::min();
constexpr int kInt16Max = std::numeric_limits<int16_t>::max();

bool readGame(FieldReader& in, const OldMarkCharacters& marks, int g, SheetGame& game) {
    for (int i = 0; i < kHitCells; ++i) {
        const auto cell = in.text({"game %1 hit cell %2", g, i});
        if (!cell) return false;
        game.HitCell[static_cast<size_t>(i)] = convertOldHitCell(*cell);
    }
    for (int i = 0; i < kThrowCells; ++i) {
        const auto cell = in.text({"game %1 mark cell %2", g, i});
        if (!cell) return false;
        game.MarkCell[static_cast<size_t>(i)] = convertOldMarkCell(*cell, marks);
    }
    for (int box = 0; box < kPinBoxes; ++box) {
        for (int pin = 0; pin < kPins; ++pin) {
            const auto state = in.number({"game %1 pin state of box %2 pin %3", g, box, pin},
                                         kInt16Min, kInt16Max);
            if (!state) return false;
            game.pinState[static_cast<size_t>(pin)][static_cast<size_t>(box)] =
                static_cast<int16_t>(*state);
        }
    }
    return true;
}

bool readSheet(FieldReader& in, const MarkCodes& codes, SheetModel& sheet) {
    const auto year = in.number({"the year"}, kInt16Min, kInt16Max);
    if (!year) return false;
    const auto month = in.number({"the month"}, kInt16Min, kInt16Max);
    if (!month) return false;
    const auto day = in.number({"the day"}, kInt16Min, kInt16Max);
    if (!day) return false;
    const auto center = in.text({"the centre"});
    if (!center) return false;
    const auto remarks = in.wholeLine({"the remarks"});
    if (!remarks) return false;
    const auto games = in.number({"the number of games"}, 1, kMaxSheetGames);
    if (!games) return false;
    sheet.SheetDate = {*year, *month, static_cast<int16_t>(*day)};
    sheet.sheetCenter = *center;
    sheet.sheetRemarks = *remarks;
    sheet.currentGame = *games;
    const OldMarkCharacters marks = oldMarkCharacters(codes);
    for (int g = 1; g <= *games; ++g) {
        if (!readGame(in, marks, g, sheet.game(g))) return false;
    }
    return true;
}

}  // namespace

SheetFileError readSheetFile(const QByteArray& bytes, const MarkCodes& codes, SheetModel& sheet) {
    SheetModel loaded = sheet;
    loaded.clearEnteredGames();
    FieldReader in(bytes);
    if (!readSheet(in, codes, loaded)) return in.error();
    rebuildSheetFromGlyphs(loaded);
    sheet = std::move(loaded);
    return {};
}

SheetFileError LoadSheetFile(const QString& path, const MarkCodes& codes, SheetModel& sheet) {
    QByteArray bytes;
    const base::safefile::ReadResult read =
        base::safefile::readWholeFile(path, kMaxSheetFileBytes, &bytes);
    if (!read.ok()) {
        const QString step = read.failure == base::safefile::ReadFailure::Open
                                 ? QStringLiteral("cannot open the file")
                                 : QStringLiteral("cannot read the file");
        return {Kind::CannotOpen, 0, QStringLiteral("%1: %2").arg(step, read.describe())};
    }
    return readSheetFile(bytes, codes, sheet);
}

}  // namespace sheet
