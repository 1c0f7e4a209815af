#pragma once

// What several benchmarks share: the largest results store the settings
// allow and a dialog stub for windows that ask nothing while measured.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "results/ResultsFormat.h"
#include "results/ResultsStore.h"
#include "sheet/Marks.h"
#include "sheet/SheetModel.h"
#include "sheet/SheetRebuild.h"
#include "ui/AnsweringDialogs.h"

namespace bench {

inline constexpr int kLargestCapacity = 32767;

// The i-th entry of a benchmark's store: 30 games on the date given, scores
// that vary with i, a few counters.
inline results::ResultRecord fullEntry(int year, int month, int day, int i) {
    results::ResultRecord r;
    r.year = year;
    r.month = month;
    r.day = day;
    r.gameCount = results::kMaxEntryGames;
    for (int g = 0; g < results::kMaxEntryGames; ++g)
        r.scores[static_cast<size_t>(g)] = 100 + (i + g) % 200;
    r.strikeCount = 120;
    r.spareCount = 90;
    r.openFrameCount = 40;
    return r;
}

// 32767 entries of 30 games, one a day from 1990.
inline results::ResultsStore largestStore() {
    results::ResultsStore store(kLargestCapacity);
    for (int i = 0; i < kLargestCapacity; ++i)
        store.appendRecord(fullEntry(1990 + i / 365, 1 + (i / 28) % 12, 1 + i % 28, i));
    return store;
}

// A full sheet: 40 games of strikes, spares and nines, hit positions, a pin
// left in every box and a memo.
inline sheet::SheetModel fullSheet() {
    sheet::SheetModel sheet;
    sheet.SheetDate = {2003, 3, 14};
    sheet.sheetCenter = QStringLiteral("ABC");
    sheet.currentGame = sheet::kMaxSheetGames;
    sheet.memo = QStringLiteral("North pair\r\nOil short on the left\r\nMove two boards");
    const QString frames[] = {sheet::glyph::kStrike, sheet::glyph::kBlank, QStringLiteral("7"),
                              sheet::glyph::kSpare};
    for (int g = 1; g <= sheet::kMaxSheetGames; ++g) {
        sheet::SheetGame& game = sheet.game(g);
        for (int c = 0; c < 18; ++c) game.MarkCell[static_cast<size_t>(c)] = frames[c % 4];
        game.MarkCell[18] = sheet::glyph::kStrike;
        game.MarkCell[19] = sheet::glyph::kStrike;
        game.MarkCell[20] = QStringLiteral("9");
        for (int h = 0; h < sheet::kHitCells; ++h)
            game.HitCell[static_cast<size_t>(h)] = sheet::glyph::kPocket;
        for (int b = 0; b < sheet::kPinBoxes; ++b) game.pinState[7][static_cast<size_t>(b)] = 1;
    }
    rebuildSheetFromGlyphs(sheet);
    return sheet;
}

// A folder for the suite's files, removed when the suite ends.
inline const QTemporaryDir& workDir() {
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/lanetally-bench-XXXXXX"));
    return dir;
}

// The largest store written as a results file (about 9.5 MB), once per run.
inline const QString& largestFilePath() {
    static const QString path = [] {
        const QString p = workDir().filePath(QStringLiteral("Lanetall.dat"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(formatResultsData(largestStore()));
        return p;
    }();
    return path;
}

inline double fileMB(const QString& path) {
    return static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

// Answers every message with one answer and cancels every other dialog.
using SilentDialogs = ui::AnsweringDialogs;

}  // namespace bench
