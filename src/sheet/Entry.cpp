#include "sheet/Entry.h"

#include "sheet/Marks.h"
#include "sheet/Scoring.h"

namespace {

QString& captionOf(RowCaptions& row, int cell) {
    if (cell >= 18) return row.tenth.at(static_cast<size_t>(cell - 18));
    const auto k = static_cast<size_t>(cell / 2);
    return cell % 2 == 0 ? row.first.at(k) : row.second.at(k);
}

bool isOpen(const QString& caption) {
    return caption.isEmpty();
}

std::optional<EntryCell> firstOpenTenth(const RowCaptions& row) {
    for (int j = 0; j < kTenthCells; ++j) {
        if (isOpen(row.tenth[static_cast<size_t>(j)])) return EntryCell{CellKind::Tenth, j};
    }
    return std::nullopt;
}

bool isHitEntry(const QString& mark) {
    return isHitPositionGlyph(mark) || mark == glyph::IdeographicBlank;
}

}  // namespace

MarkClass markClassOf(const QString& mark) {
    if (mark.size() != 1) return MarkClass::None;
    const QChar c = mark[0];
    if ((c >= u'1' && c <= u'9') || mark == glyph::Foul) return MarkClass::AnyBall;
    if (mark == glyph::Strike || (c >= u'd' && c <= u'h') || mark == glyph::Gutter) {
        return MarkClass::FirstOnly;
    }
    if (mark == glyph::Spare || mark == glyph::Miss) return MarkClass::SecondOnly;
    if (isHitPositionGlyph(mark)) return MarkClass::HitPosition;
    return MarkClass::None;
}

void showScores(const SheetGame& game, RowCaptions& row) {
    for (size_t k = 0; k < kFrames; ++k) row.frameScore[k] = FormatFrameScore(game.frameScore[k]);
    row.total = FormatSeriesTotal(game.seriesTotal);
}

std::optional<EntryCell> SheetEntry::NextOpenCell() const {
    for (int k = 0; k < kOpenFrames; ++k) {
        const auto i = static_cast<size_t>(k);
        if (isOpen(row_.first[i]) || isOpen(row_.second[i])) {
            return EntryCell{isOpen(row_.first[i]) ? CellKind::First : CellKind::Second, k};
        }
    }
    return firstOpenTenth(row_);
}

std::optional<EntryCell> SheetEntry::nextOpenFirstBall() const {
    for (int k = 0; k < kOpenFrames; ++k) {
        if (isOpen(row_.first[static_cast<size_t>(k)])) return EntryCell{CellKind::First, k};
    }
    return firstOpenTenth(row_);
}

std::optional<EntryCell> SheetEntry::nextOpenSecondBall() const {
    for (int k = 0; k < kOpenFrames; ++k) {
        if (isOpen(row_.second[static_cast<size_t>(k)])) return EntryCell{CellKind::Second, k};
    }
    return firstOpenTenth(row_);
}

int SheetEntry::NextOpenHitCell() {
    int i = 0;
    while (i < kHitCells && !isOpen(row_.hit[static_cast<size_t>(i)])) ++i;
    if (i == 10 && row_.tenth[0] != glyph::Strike) {
        row_.hit[10] = glyph::Blank;
        i = 11;
    }
    if (i == 11 && row_.tenth[1] != glyph::Strike && row_.tenth[1] != glyph::Spare) {
        row_.hit[11] = glyph::Blank;
        i = 12;
    }
    return i;
}

std::optional<EntryCell> SheetEntry::doubleClick(const QString& mark, PinBoxEffect* effect) {
    std::optional<EntryCell> cell;
    switch (markClassOf(mark)) {
        case MarkClass::AnyBall:
            cell = NextOpenCell();
            break;
        case MarkClass::FirstOnly:
            cell = nextOpenFirstBall();
            break;
        case MarkClass::SecondOnly:
            cell = nextOpenSecondBall();
            break;
        case MarkClass::HitPosition: {
            const int i = NextOpenHitCell();
            if (i < kHitCells) cell = EntryCell{CellKind::Hit, i};
            break;
        }
        case MarkClass::None:
            break;
    }
    const PinBoxEffect e = cell ? drop(*cell, mark) : PinBoxEffect::None;
    if (effect) *effect = e;
    return cell;
}

PinBoxEffect SheetEntry::drop(EntryCell cell, const QString& mark) {
    switch (cell.kind) {
        case CellKind::First:
            EnterFirstBall(cell.index, mark);
            break;
        case CellKind::Second:
            EnterSecondBall(cell.index, mark);
            break;
        case CellKind::Tenth:
            return EnterTenthFrame(cell.index, mark);
        case CellKind::Hit:
            EnterHitPosition(cell.index, mark);
            break;
    }
    return PinBoxEffect::None;
}

void SheetEntry::writeThrow(int cell, const QString& mark, int pins) {
    const auto c = static_cast<size_t>(cell);
    captionOf(row_, cell) = mark;
    game().MarkCell[c] = mark;
    game().pinCount[c] = static_cast<int16_t>(pins);
}

void SheetEntry::clearThrow(int cell) {
    const auto c = static_cast<size_t>(cell);
    captionOf(row_, cell).clear();
    game().MarkCell[c] = glyph::Blank;
    game().pinCount[c] = 0;
}

void SheetEntry::score() {
    ScoreGame(sheet_, sheet_.currentGame);
    showScores(game(), row_);
}

void SheetEntry::EnterFirstBall(int k, const QString& mark) {
    pendingChanges_ = PendingChanges::SheetNotRegistered;
    const int first = 2 * k;
    const int second = first + 1;
    const MarkDecoding d = DecodeFirstBall(mark);
    auto& pins = game().pinCount;
    const auto s = static_cast<size_t>(second);
    if (d.markValid) {
        writeThrow(first, mark, d.markPins);
        if (d.markPins == 10 ||
            (row_.second.at(static_cast<size_t>(k)) != glyph::Spare && d.markPins + pins[s] > 9)) {
            writeThrow(second, glyph::Blank, 0);
        } else if (row_.second.at(static_cast<size_t>(k)) == glyph::Spare) {
            pins[s] = static_cast<int16_t>(10 - d.markPins);
        }
    } else {
        clearThrow(first);
        // A spare standing after an open first ball knocks down the whole rack.
        if (row_.second.at(static_cast<size_t>(k)) == glyph::Spare) pins[s] = 10;
    }
    score();
}

void SheetEntry::EnterSecondBall(int k, const QString& mark) {
    pendingChanges_ = PendingChanges::SheetNotRegistered;
    const int second = 2 * k + 1;
    const int first = game().pinCount.at(static_cast<size_t>(2 * k));
    MarkDecoding d = DecodeSecondBall(mark);
    if (d.markValid && first != 10 && d.markPins == kSparePending) {
        d.markPins = 10 - first;
    } else if (first == 10 || d.markPins + first > 9) {
        d.markValid = false;
    }
    if (d.markValid) {
        writeThrow(second, mark, d.markPins);
    } else {
        clearThrow(second);
    }
    score();
}

void SheetEntry::fitFollowingBall(int cell, int newPins) {
    const int next = cell + 1;
    const QString& caption = captionOf(row_, next);
    auto& pins = game().pinCount;
    if (newPins == 10) {
        // The next ball meets a fresh rack: a spare cannot stand there.
        if (caption == glyph::Spare) clearThrow(next);
    } else if (caption == glyph::Spare) {
        pins[static_cast<size_t>(next)] = static_cast<int16_t>(10 - newPins);
    } else if (newPins + pins[static_cast<size_t>(next)] > 9) {
        clearThrow(next);
    }
}

PinBoxEffect SheetEntry::EnterTenthFrame(int j, const QString& mark) {
    pendingChanges_ = PendingChanges::SheetNotRegistered;
    PinBoxEffect effect = PinBoxEffect::TenthMarkEntered;
    const QString l0 = row_.tenth[0];
    const QString l1 = row_.tenth[1];
    const auto p = [this](int c) {
        return static_cast<int>(game().pinCount.at(static_cast<size_t>(c)));
    };
    if (j == 0) {
        const MarkDecoding d = DecodeFirstBall(mark);
        if (d.markValid) {
            writeThrow(18, mark, d.markPins);
            fitFollowingBall(18, d.markPins);
        } else {
            clearThrow(18);
        }
    } else if (j == 1 && l0 != glyph::Strike) {
        const MarkDecoding d = DecodeSecondBall(mark);
        if (d.markValid) {
            if (d.markPins == kSparePending && p(18) != 10) {
                writeThrow(19, mark, 10 - p(18));
                effect = PinBoxEffect::TenthSecondBallEntered;
            } else if (d.markPins + p(18) < 10) {
                writeThrow(19, mark, d.markPins);
                clearThrow(20);
                effect = PinBoxEffect::TenthSecondBallEntered;
            } else {
                // A count that would clear the rack must be the spare mark.
                clearThrow(19);
                clearThrow(20);
            }
        }
    } else if (j == 1) {
        const MarkDecoding d = DecodeFirstBall(mark);
        if (d.markValid) {
            effect = PinBoxEffect::TenthSecondBallEntered;
            writeThrow(19, mark, d.markPins);
            fitFollowingBall(19, d.markPins);
        } else {
            clearThrow(19);
        }
    } else {
        MarkDecoding d;
        if (l1 == glyph::Spare || l1 == glyph::Strike) {
            d = DecodeFirstBall(mark);
        } else if (l0 == glyph::Strike) {
            d = DecodeSecondBall(mark);
            if (d.markValid && d.markPins == kSparePending) {
                d.markPins = 10 - p(19);
            } else if (d.markPins + p(19) > 9) {
                d.markValid = false;
            }
        }
        if (d.markValid) {
            writeThrow(20, mark, d.markPins);
        } else {
            clearThrow(20);
        }
    }
    score();
    return effect;
}

void SheetEntry::EnterHitPosition(int i, const QString& mark) {
    pendingChanges_ = PendingChanges::SheetNotRegistered;
    QString& caption = row_.hit.at(static_cast<size_t>(i));
    caption = isHitEntry(mark) ? mark : QString();
    game().HitCell.at(static_cast<size_t>(i)) = caption;
}
